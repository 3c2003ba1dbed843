#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <utility>

namespace vantorel::ofx {

/// Lets one warning through, then keeps the same warning quiet for six seconds, however many frames and
/// instances raise it in that time. Playback would otherwise stack up a warning for each frame.
class WarningThrottle {
 public:
  /// Whole seconds, counted from any moment.
  using Clock = std::function<std::int64_t()>;

  static std::int64_t wall_clock() { return std::time(nullptr); }

  explicit WarningThrottle(Clock clock = wall_clock) : clock_(std::move(clock)) {}

  /// True for the caller that is to warn. Of callers in the same second, only one is.
  bool claim() {
    const std::int64_t now = clock_();
    std::int64_t last = last_warning_;
    const bool quiet = last != never && now - last < quiet_seconds;
    return !quiet && last_warning_.compare_exchange_strong(last, now);
  }

 private:
  static constexpr std::int64_t quiet_seconds = 6;
  static constexpr std::int64_t never = std::numeric_limits<std::int64_t>::min();

  Clock clock_;
  std::atomic<std::int64_t> last_warning_ = never;
};

}  // namespace vantorel::ofx
