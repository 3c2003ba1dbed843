#include "vantorel/gpu/backend.h"

#include "context.h"
#include "vantorel/core/log.h"

namespace vantorel::backend {

Kind kind() { return Kind::cuda; }

std::string kernel_library_file() { return "default.fatbin"; }

// The kernels come compiled, and the driver has its own cache for what it makes of their PTX.
void keep_compiled_kernels_in(const std::string& /*user_folder*/) {}

QueueKey key_of(CommandQueue queue) { return {queue, cuda::Context(queue).device().id()}; }

void wait_for(CommandQueue queue) noexcept {
  try {
    const cuda::Context context(queue);
    const cuda::CurrentContext current = context.push_context();
    context.synchronize();
  } catch (const std::exception& error) {
    log_message("CUDA wait error: %s", error.what());
  }
}

}  // namespace vantorel::backend
