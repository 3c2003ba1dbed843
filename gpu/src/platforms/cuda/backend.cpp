#include "vantorel/gpu/backend.h"

#include "check.h"
#include "context.h"
#include "vantorel/core/error.h"
#include "vantorel/core/log.h"

namespace vantorel::backend {
namespace {

/// The runtime that we link, and the PTX in the kernel library, come from the toolkit that we are built with.
/// A driver for an older CUDA refuses both.
constexpr int required_driver_version = CUDA_VERSION;

/// CUDA numbers its versions 1000 * major + 10 * minor.
std::string cuda_version_name(int version) {
  return format_message("%d.%d", version / 1000, version % 1000 / 10);
}

std::string find_driver_shortcoming() {
  const std::string required = cuda_version_name(required_driver_version);
  int version = 0;
  if (cuDriverGetVersion(&version) == CUDA_SUCCESS) {
    if (version >= required_driver_version) return {};
    return format_message(
        "The NVIDIA driver is too old: it supports CUDA %s, and this plug-in needs CUDA %s or newer",
        cuda_version_name(version).c_str(), required.c_str());
  }
  int count = 0;
  if (cudaGetDeviceCount(&count) != cudaErrorInsufficientDriver) return {};
  return format_message("The NVIDIA driver is too old: this plug-in needs one that supports CUDA %s or newer",
                        required.c_str());
}

}  // namespace

Kind kind() { return Kind::cuda; }

std::string kernel_library_file() { return "default.fatbin"; }

// The driver cannot change under a running process.
std::string driver_shortcoming() {
  static const std::string shortcoming = find_driver_shortcoming();
  return shortcoming;
}

// The kernels come compiled, and the driver has its own cache for what it makes of their PTX.
void keep_compiled_kernels_in(const std::string& /*user_folder*/) {}

QueueKey key_of(CommandQueue queue) { return {queue, cuda::Context(queue).device().id()}; }

bool is_gone(std::uint64_t context) noexcept {
  try {
    return cuda::is_gone(context);
  } catch (...) {
    return false;
  }
}

void wait_for(CommandQueue queue) noexcept {
  try {
    const cuda::Context context(queue);
    const cuda::CurrentContext current = context.push_context();
    context.synchronize();
  } catch (const std::exception& error) {
    log_message("CUDA wait error: %s", error.what());
  }
}

namespace {

/// An event behind the marked work, which goes back to its context with the last holder of the mark.
struct EventMark {
  EventMark(std::shared_ptr<cuda::DeviceContext> owner, CUevent recorded)
      : context(std::move(owner)), event(recorded) {}
  EventMark(const EventMark&) = delete;
  EventMark& operator=(const EventMark&) = delete;
  ~EventMark() { context->give_back_event(event); }

  std::shared_ptr<cuda::DeviceContext> context;
  CUevent event;
};

}  // namespace

QueueMark mark(CommandQueue queue) {
  const cuda::Context context(queue);
  const cuda::CurrentContext current = context.push_context();
  const CUevent event = context.device().take_event();
  if (event == nullptr) throw std::runtime_error("CUDA error: no event to mark a stream with");
  auto marked = std::make_shared<EventMark>(context.shared_device(), event);
  cuda::cuda_check(cuEventRecord(event, context.get_cu_command_queue()), "cuEventRecord(event, stream)");
  return marked;
}

bool is_done(const QueueMark& mark) noexcept {
  if (!mark) return true;
  const auto& marked = *static_cast<const EventMark*>(mark.get());
  if (!marked.context->is_alive()) return true;
  try {
    const cuda::CurrentContext current(marked.context->handle());
    return cuEventQuery(marked.event) != CUDA_ERROR_NOT_READY;
  } catch (const std::exception&) {
    return true;
  }
}

void wait_on_device(CommandQueue queue, const QueueMark& mark) {
  if (!mark) return;
  const cuda::Context context(queue);
  const cuda::CurrentContext current = context.push_context();
  cuda::cuda_check(
      cuStreamWaitEvent(context.get_cu_command_queue(), static_cast<const EventMark*>(mark.get())->event, 0),
      "cuStreamWaitEvent(stream, event, 0)");
}

void collect_releases(CommandQueue queue) noexcept {
  try {
    cuda::Context(queue).device().collect_releases();
  } catch (const std::exception& error) {
    log_message("CUDA release error: %s", error.what());
  }
}

}  // namespace vantorel::backend
