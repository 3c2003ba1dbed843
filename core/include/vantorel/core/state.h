#pragma once

#include "vantorel/core/states/bloom.h"
#include "vantorel/core/states/film.h"
#include "vantorel/core/states/film_damage.h"
#include "vantorel/core/states/grain.h"
#include "vantorel/core/states/halation.h"
#include "vantorel/core/states/input.h"
#include "vantorel/core/states/motion.h"
#include "vantorel/core/states/output.h"
#include "vantorel/core/states/overscan.h"
#include "vantorel/core/states/print.h"
#include "vantorel/core/states/vignette.h"

namespace vantorel {

/// Every setting of one frame. The panels fill it; the stages read their own copy and never ask the host.
///
/// In each record, `available` says that the effect belongs to the edition and is never saved, and `enabled`
/// that the user has switched it on.
struct State {
  bool enabled = true;  ///< The master switch.
  states::Input input;
  states::FilmProfile film;
  states::FilmCompression film_compression;
  states::Expand expand;
  states::Print print_options;
  states::Grain grain_options;
  states::Halation halation_options;
  states::Bloom bloom_options;
  states::Vignette vignette_options;
  states::FilmDamage film_damage;
  states::FilmBreath film_breath;
  states::Overscan overscan;
  states::GateWeave gate_weave;
  states::Blur blur;
  states::ColorChecker color_checker;
  states::Output output;
  states::Export export_options;
  int render_size = 0;  ///< The shorter side of the render window, in pixels.
};

}  // namespace vantorel
