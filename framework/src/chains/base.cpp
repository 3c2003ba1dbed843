/*
 * Builds the first half of the film pipeline as an ordered list of stages, each paired with a
 * condition on the state. The constructor looks at the `available` flags once to decide which
 * stages exist; `update` then uses the `enabled` flags to decide which of them run. A stage left
 * out at construction therefore can't be switched on later without building a new chain. The order
 * of the `append` calls is the order of processing: input correction, exposure effects, film and
 * print, then finishing, with colour space conversions at both ends.
 */
#include "vantorel/framework/chains/base.h"

#include "vantorel/framework/color_spaces/color_tables.h"
#include "vantorel/framework/stages/bloom.h"
#include "vantorel/framework/stages/ca_reduction.h"
#include "vantorel/framework/stages/camera_profile.h"
#include "vantorel/framework/stages/color_head.h"
#include "vantorel/framework/stages/film_compression.h"
#include "vantorel/framework/stages/film_damage.h"
#include "vantorel/framework/stages/film_expand.h"
#include "vantorel/framework/stages/film_grain.h"
#include "vantorel/framework/stages/film_normalize.h"
#include "vantorel/framework/stages/film_print.h"
#include "vantorel/framework/stages/film_profile.h"
#include "vantorel/framework/stages/film_saturation.h"
#include "vantorel/framework/stages/halation.h"
#include "vantorel/framework/stages/halation_bloom_mixer.h"
#include "vantorel/framework/stages/overscan.h"
#include "vantorel/framework/stages/scan_grain.h"
#include "vantorel/framework/stages/source_boost.h"
#include "vantorel/framework/stages/stream_transform.h"
#include "vantorel/framework/stages/vignette.h"
#include "vantorel/framework/stages/white_balance.h"

namespace vantorel::processor {
namespace {

/// Whether the picture has to be brought into the working colour space at all.
bool looks_on(const State& s) {
  return s.input.ca_reduction.enabled || s.expand.enabled || s.print_options.enabled ||
         s.print_options.color_head.enabled || s.film.enabled || s.grain_options.enabled ||
         s.bloom_options.enabled || s.halation_options.enabled || s.vignette_options.enabled ||
         s.film_breath.enabled || s.input.space.id != s.input.default_space.id;
}

bool input_on(const State& s) { return s.input.enabled; }
bool camera_on(const State& s) { return s.input.space.type == VNTL_Camera && s.input.camera.enabled; }

// The type is a template argument so that each instance is a plain condition without captures. The
// state holds one grain type at a time, so the analogue and noise stages never run together.
template <int type>
bool grain_on(const State& s) {
  return s.grain_options.enabled && s.grain_options.type == type;
}

/// Film breath acts through the print and the colour head, so it runs them too.
bool print_on(const State& s) { return s.film_breath.enabled || s.print_options.enabled; }
bool color_head_on(const State& s) { return s.film_breath.enabled || s.print_options.color_head.enabled; }

// With the "linear" print medium only the film switch counts, and the profile's own `normalize`
// flag is ignored. With film off and print on, that medium gives false, while another gives
// whatever `normalize` says.
bool normalization_on(const State& s) {
  if (s.print_options.print_media.profile.id == "linear") return s.film.enabled;
  return s.film.profile.normalize && (s.film.enabled || s.print_options.enabled);
}

}  // namespace

Base::Base(const LaunchContext& context, const State& state) : StageChain(context, "Base Filter") {
  const bool converts = state.input.available || state.input.camera.available;
  // The conversions at the two ends are appended under the same test and use the input space both
  // times, inverse first and forward last. At run time each follows its own `space_active` flag,
  // from the input and from the output.
  if (converts) {
    append<StreamTransform>([](const State& s) { return s.input.space_active && looks_on(s); },
                            state.input.space, VNTL_Inverse);
  }
  add_input(state);
  add_exposure(state);
  add_laboratory(state);
  add_finish(state);
  if (converts) {
    append<StreamTransform>([](const State& s) { return s.output.space_active && looks_on(s); },
                            state.input.space, VNTL_Forward);
  }
}

void Base::add_input(const State& state) {
  const states::Input& input = state.input;
  if (!input.available) return;
  if (input.camera.available) {
    // The boost is built only when a camera is available, but it runs with the input switch, not
    // with the camera profile's condition.
    append<SourceBoost>(input_on, state);
    append<CameraProfileKernel>(camera_on, state);
  }
  if (input.ca_reduction.available) {
    append<CAReductionKernel>([](const State& s) { return s.input.ca_reduction.enabled; }, state);
  }
  // Comes after the camera profile, so the balance works on the profiled colours.
  append<WBKernel>(input_on, state);
}

void Base::add_exposure(const State& state) {
  if (state.film_compression.available) {
    append<FilmCompression>([](const State& s) { return s.film_compression.enabled; }, state);
  }
  if (state.halation_options.available && state.bloom_options.available) {
    // One mixer stands in for the two separate stages when both effects are available. It stays in
    // the run whichever of them is enabled.
    append<HalationBloomMixer>(always, state);
  } else if (state.halation_options.available) {
    append<HalationKernel>([](const State& s) { return s.halation_options.enabled; }, state);
  } else if (state.bloom_options.available) {
    append<FilmBloomKernel>([](const State& s) { return s.bloom_options.enabled; }, state);
  }
  if (state.vignette_options.available) {
    // The overscan draws the vignette itself, inside the gate.
    append<VignetteKernel>([](const State& s) { return s.vignette_options.enabled && !s.overscan.enabled; },
                           state);
  }
  // Has to come before the grain is appended, so that grain is laid over the overscanned picture.
  if (state.overscan.available) add_overscan(state);
  if (state.grain_options.available) {
    append<FilmGrainKernel>(grain_on<states::Grain::analogue>, state);
    append<ScanGrainKernel>(grain_on<states::Grain::noise>, state);
  }
}

void Base::add_overscan(const State& state) {
  const auto stage = append<OverscanKernel>([](const State& s) { return s.overscan.enabled; }, state);
  // The stage owns the observer and this chain owns the stage, so neither pointer can dangle.
  stage->add_overscan_observer([this, overscan = stage.get()] {
    // The list is walked when the observer is called, not when it is registered, so stages
    // appended after the overscan, such as grain, get the mask too. The cast gives null for stages
    // that take no mask, and for an item without a kernel.
    for (const Item& item : items()) {
      if (auto* masked = dynamic_cast<MaskedStage*>(item.kernel.get()))
        masked->set_overscan_mask(overscan->get_overscan_mask());
    }
  });
}

void Base::add_laboratory(const State& state) {
  const states::Print& print = state.print_options;
  if (print.available) append<FilmPrintKernel>(print_on, state);
  if (state.film.available) {
    // Normalization precedes the film profile and has its own condition, as it can also be needed
    // for a print with the film switched off.
    append<FilmNormalizeKernel>(normalization_on, /*direction=*/false);
    append<FilmProfileKernel>([](const State& s) { return s.film.enabled; }, state);
  }
  if (print.available && print.print_media.available) {
    append<FilmPrintProfileKernel>(
        [](const State& s) {
          return s.print_options.enabled && s.print_options.print_media.profile.is_exist;
        },
        state);
    // Follows the print profile, so it converts what that stage has produced out of the Cineon
    // print log space.
    append<StreamTransform>(
        [](const State& s) { return s.print_options.enabled && s.print_options.cineon_print_space; },
        cineon_print_log_space(), VNTL_Inverse);
  }
}

void Base::add_finish(const State& state) {
  const bool breathes = state.film_breath.available;
  if (state.expand.available)
    append<FilmExpandKernel>([](const State& s) { return s.expand.enabled; }, state);
  // Film breath alone is enough to build this stage and the saturation stage below, even when the
  // print options offer neither.
  if (state.print_options.color_head.available || breathes) append<ColorHeadKernel>(color_head_on, state);
  if (state.film_damage.available)
    append<FilmDamageKernel>([](const State& s) { return s.film_damage.enabled; }, state);
  if (state.print_options.available || breathes) append<FilmSaturationKernel>(print_on, state);
}

void Base::update(const State& state) {
  // With the overscan on, the masks belong to its observer and must not be overwritten here. With
  // it off, each stage gets the chain's own region mask back. `item.kernel` is used unchecked, so
  // this chain may hold kernels only; a nested filter would have a null one.
  if (!state.overscan.enabled) {
    for (const Item& item : items()) item.kernel->set_mask(mask_);
  }
  StageChain::update(state);
}

}  // namespace vantorel::processor
