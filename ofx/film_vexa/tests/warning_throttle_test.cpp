/*
 * Drives the throttle with hand-set clocks, so no test has to sleep: one walks a single caller
 * along a timeline, the other sets many threads on one frozen second.
 */
#include "warning_throttle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vantorel::ofx {
namespace {

TEST(WarningThrottle, WarnsAgainOnlySixSecondsAfterTheLastWarning) {
  std::int64_t now = 0;
  WarningThrottle throttle([&] { return now; });
  // Quiet time runs from the last warning let through, not the last attempt: 11 - 6 = 5 stays
  // quiet, 12 - 6 = 6 warns.
  const struct {
    std::int64_t time;
    bool warns;
  } calls[] = {{0, true},   {0, false}, {5, false},  {6, true},   {7, false},
               {11, false}, {12, true}, {100, true}, {105, false}};
  for (const auto& call : calls) {
    now = call.time;
    EXPECT_EQ(throttle.claim(), call.warns) << "at " << call.time << " s";
  }
}

TEST(WarningThrottle, LetsOneOfManyAtOnceWarn) {
  WarningThrottle throttle([] { return std::int64_t{1000}; });
  constexpr int callers = 8;
  std::atomic<int> warnings = 0;
  std::vector<std::jthread> threads;
  threads.reserve(callers);
  for (int i = 0; i < callers; ++i) threads.emplace_back([&] { warnings += throttle.claim(); });
  // Destroying a `jthread` joins it, so every claim is counted before the check.
  threads.clear();
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace vantorel::ofx
