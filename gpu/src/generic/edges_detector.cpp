#include "vantorel/gpu/edges_detector.h"

#include "vantorel/gpu/fast_blur.h"
#include "vantorel/gpu/resample.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

constexpr float sharpest_radius = 1;
constexpr float softest_radius = 16;

}  // namespace

void EdgesDetector::run() {
  const Texture& source = get_source();
  const Texture& destination = get_destination();
  const Texture edges = make_scratch(get_command_queue(), source);
  // The blurred picture is read only until the edges are taken from it, and the destination is written only
  // after that, so a destination of just its kind holds it in the meantime.
  const TextureDesc blurred_desc = scratch_desc(source, 1, TextureDesc::PixelFormat::rgba32float);
  const Texture blurred =
      destination->get_desc() == blurred_desc ? destination : make_scratch(get_command_queue(), blurred_desc);
  FastBlur blur(context(), (1 - options_.sharpness) * (softest_radius - sharpest_radius) + sharpest_radius);
  blur.process(source, blurred);
  apply(blurred, edges, options_.radius, options_.edge_strength);

  blur.set_radius(options_.smoothing);
  blur.process(edges, edges);
  // Not a copy at equal sizes either: the bilinear read moves back by a tenth of a texel.
  ResampleKernel(context()).process(edges, destination);
}

}  // namespace vantorel
