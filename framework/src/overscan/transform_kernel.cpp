/*
 * Scales, moves and rotates a picture by its options, and does nothing without a destination.
 */
#include "vantorel/framework/overscan/transform_kernel.h"

#include "vantorel/gpu/scratch.h"

namespace vantorel {

TransformKernel::TransformKernel(const LaunchContext& context, const Options& options)
    : Kernel(context, "kernel_transformation"), options_(options) {}

void TransformKernel::run() {
  const Texture& destination = get_destination();
  if (!destination) return;
  // An output pixel may come from elsewhere in the source, so writing in place would spoil pixels
  // still to be read; the result goes to a scratch texture and is copied back.
  const bool in_place = destination == get_source();
  const Texture target = in_place ? make_scratch_like(get_command_queue(), destination) : destination;
  apply(get_source(), target, options_.scale_x, options_.scale_y, options_.x, options_.y, options_.angle);
  if (in_place) PassKernel(context()).process(target, destination);
}

}  // namespace vantorel
