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
  // The edges are mapped in half floats at the source's size; a destination of just that kind takes them as
  // they are made, which spares a picture and the copy.
  const bool direct = destination != source && destination->get_desc() == scratch_desc(source);
  const Texture edges = direct ? destination : make_scratch(get_command_queue(), source);
  FastBlur blur(context(), (1 - options_.sharpness) * (softest_radius - sharpest_radius) + sharpest_radius);
  blur.process(source, make_scratch(get_command_queue(), source, 1, TextureDesc::PixelFormat::rgba32float));
  apply(blur.get_destination(), edges, options_.radius, options_.edge_strength);

  blur.set_radius(options_.smoothing);
  blur.process(edges, edges);
  if (!direct) ResampleKernel(context()).process(edges, destination);
}

}  // namespace vantorel
