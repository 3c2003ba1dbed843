/*
 * Passes the white balance kernel the input's temperature and tint, each mapped through its
 * slider's range.
 */
#include "vantorel/framework/stages/white_balance.h"

namespace vantorel {

WBKernel::WBKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_white_balance", state) {}

void WBKernel::setup(CommandEncoder& encoder) {
  const states::WhiteBalance& balance = state().input.wb;
  encoder.set_own(map_range(balance.temperature), map_range(balance.tint));
}

}  // namespace vantorel
