/*
 * Checks which entries a bounded resource cache keeps, and that it runs neither a make nor a
 * destructor while other threads are shut out. The make functions return telltale numbers, so a
 * value shows whether it was cached or made anew. The threaded tests use futures to bring one
 * thread to a known point before the others start.
 */
#include "vantorel/gpu/resource_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "vantorel/testing/device.h"

namespace vantorel {
namespace {

/// Only for a cache that has locked itself up: nothing here waits for work to be done.
constexpr auto stuck = std::chrono::seconds(60);

// With room for two, making 'c' drops 'b', because 'a' was asked for more recently; 'b' is then
// made again as the fourth resource. The null result for 'c' took no place, or 'a' would have been
// dropped and made anew.
TEST(ResourceCache, KeepsWhatWasUsedLastAndNoFailure) {
  ResourceCache<char, int> cache(2);
  int made = 0;
  const auto get = [&](char request) {
    return *cache.get(testing::device().queue, request, [&] { return std::make_shared<int>(++made); });
  };

  EXPECT_EQ(get('a'), 1);
  EXPECT_EQ(get('b'), 2);
  EXPECT_EQ(cache.get(testing::device().queue, 'c', [] { return nullptr; }), nullptr);
  EXPECT_EQ(get('a'), 1);
  EXPECT_EQ(get('c'), 3);
  EXPECT_EQ(get('a'), 1);
  EXPECT_EQ(get('b'), 4);
}

TEST(ResourceCache, AThreadThatMakesSlowlyHoldsUpOnlyTheRequestsForWhatItMakes) {
  ResourceCache<char, int> cache(4);
  const CommandQueue queue = testing::device().queue;
  cache.get(queue, 'b', [] { return std::make_shared<int>(2); });

  std::promise<void> entered;
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<int> makes_of_a = 0;
  const auto get_a = [&] {
    return cache.get(queue, 'a', [&] {
      // Only the first make signals and blocks. A second one would run through and return 2, which
      // the checks at the end would catch.
      if (++makes_of_a == 1) {
        entered.set_value();
        released.wait();
      }
      return std::make_shared<int>(makes_of_a);
    });
  };
  auto first = std::async(std::launch::async, get_a);
  ASSERT_EQ(entered.get_future().wait_for(stuck), std::future_status::ready);
  auto second = std::async(std::launch::async, get_a);
  auto others = std::async(std::launch::async, [&] {
    // The entry for 'b' already exists, so -2 would mean that it was made again.
    return std::pair(*cache.get(queue, 'b', [] { return std::make_shared<int>(-2); }),
                     *cache.get(queue, 'c', [] { return std::make_shared<int>(3); }));
  });
  const bool others_went_on = others.wait_for(stuck) == std::future_status::ready;
  // Comes before the checks because the futures for 'a' cannot finish without it.
  release.set_value();

  EXPECT_TRUE(others_went_on) << "A hit and a make of another resource waited for the slow make.";
  EXPECT_EQ(others.get(), std::pair(2, 3));
  EXPECT_EQ(*first.get(), 1);
  EXPECT_EQ(*second.get(), 1) << "Made twice.";
  EXPECT_EQ(makes_of_a, 1);
}

TEST(ResourceCache, DestroysWhatItDropsWhileOtherThreadsGoOn) {
  ResourceCache<char, int> cache(1);
  const CommandQueue queue = testing::device().queue;
  // Another render thread's request, made while the dropped resource is destroyed.
  std::future<std::shared_ptr<int>> hit;  // Outlives the cache's lock, should it be held.
  // This value remains if the deleter never runs, so the final check also fails when 'a' is not
  // dropped.
  std::future_status other_thread = std::future_status::deferred;
  const auto watched = [&] {
    return std::shared_ptr<int>(new int(1), [&](const int* destroyed) {
      hit = std::async(std::launch::async, [&] { return cache.get(queue, 'b', [] { return nullptr; }); });
      other_thread = hit.wait_for(stuck);
      delete destroyed;
    });
  };

  // The returned pointer is discarded, which leaves the cache as the only owner; otherwise
  // dropping 'a' would not destroy it.
  cache.get(queue, 'a', watched);
  cache.get(queue, 'b', [] { return std::make_shared<int>(2); });
  EXPECT_EQ(other_thread, std::future_status::ready) << "Evicted under the lock.";
}

TEST(ResourceCache, TriesAgainAfterAMakeThatThrew) {
  ResourceCache<char, int> cache(2);
  const CommandQueue queue = testing::device().queue;
  EXPECT_THROW(cache.get(queue, 'a', []() -> std::shared_ptr<int> { throw std::runtime_error("short"); }),
               std::runtime_error);
  // The failed make must leave no entry behind, or this request would wait for it or receive its
  // failure.
  EXPECT_EQ(*cache.get(queue, 'a', [] { return std::make_shared<int>(1); }), 1);
}

}  // namespace
}  // namespace vantorel
