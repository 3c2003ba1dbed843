/*
 * Softens the source into the destination and then lays noise over that result in place, with both
 * steps scaled by the grain amount.
 */
#include "vantorel/framework/stages/scan_grain.h"

#include <algorithm>

#include "stages/grain_model.h"

namespace vantorel {
namespace {

constexpr float softening = 1.87f;

/// The finest noise has cells this many pixels wide in a picture of the reference size.
constexpr float cell_size = 2.4f;
constexpr float reference_width = 1920;
constexpr float reference_height = 1080;

// One timer serves all instances of the stage, and each run draws from it once.
GrainTimer& noise_timer() {
  static GrainTimer timer;
  return timer;
}

}  // namespace

ScanGrainKernel::ScanGrainKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_scan_grain", state) {}

void ScanGrainKernel::run() {
  const Texture& picture = get_destination();
  if (!get_source() || !picture) return;
  const states::Grain& grain = state().grain_options;
  const float amount = grain_response(grain.amount);

  soften(context(), grain, resolved_detail(grain, picture) * softening * amount, get_source(), picture);

  // The larger ratio wins, so 3840 by 2160 gives 2 and an upright 1080 by 1920 gives about 1.78;
  // cells grow with the picture and keep their relative size.
  const float resolution =
      std::max(picture->get_width() / reference_width, picture->get_height() / reference_height);
  constexpr std::uint32_t colored = 1;
  apply(picture, picture, resolution * range_position(grain.scale) * cell_size, amount / 2,
        grain_response(grain.shadows), grain_response(grain.midtones), grain_response(grain.highlights),
        grain.cluster_size, colored, grain_color(grain), grain.rotation, noise_timer().draw());
}

}  // namespace vantorel
