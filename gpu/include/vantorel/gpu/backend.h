#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>

#include "vantorel/gpu/launch_context.h"

// What the rest of the plug-in may know of the one back end that it is linked with.
namespace vantorel::backend {

enum class Kind { opencl, cuda };

Kind kind();

/// The file among the bundle's resources that holds the kernels; empty when they are in the module.
std::string kernel_library_file();

/// Why the driver cannot serve this back end, as a sentence for the user; empty unless the driver is known to
/// be unfit. It is worked out once, and cheap after that.
std::string driver_shortcoming();

/// Lets a back end that compiles kernels keep the results below the user's folder.
void keep_compiled_kernels_in(const std::string& user_folder);

/// What a cache files a queue's resources under. The handle alone will not do: a host that lends a queue may
/// destroy it with its context, and the handle can then come back in another.
struct QueueKey {
  CommandQueue queue = nullptr;
  std::uint64_t context = 0;  ///< No other context has this number while a resource of this one is held.

  // NOLINTNEXTLINE(modernize-use-nullptr): the check mistakes the generated comparison with 0 for a pointer.
  auto operator<=>(const QueueKey&) const = default;
};

/// Throws `std::runtime_error` for a queue that the driver does not know.
QueueKey key_of(CommandQueue queue);

/// Whether the context that `key_of` gave this number has been destroyed by the host that lent it, so that no
/// queue of it will come again. A cache lets go of what it keeps for such a context.
bool is_gone(std::uint64_t context) noexcept;

/// Returns when all work on the queue has finished, or has failed.
void wait_for(CommandQueue queue) noexcept;

/// The work queued on a queue up to some point, which the other queues of its context can wait for on the
/// device.
using QueueMark = std::shared_ptr<const void>;

/// Marks the work queued so far on the queue. Throws `std::runtime_error`.
QueueMark mark(CommandQueue queue);
/// Whether the marked work is done, or can no longer be waited for.
bool is_done(const QueueMark& mark) noexcept;
/// Lets the work that is queued later on the queue wait on the device for the marked work. Throws
/// `std::runtime_error`.
void wait_on_device(CommandQueue queue, const QueueMark& mark);

/// Destroys, once the queue has been waited for, what was let go of and its context is past.
void collect_releases(CommandQueue queue) noexcept;

}  // namespace vantorel::backend
