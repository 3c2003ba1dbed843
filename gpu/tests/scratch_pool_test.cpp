/*
 * Follows textures and buffers through the scratch pool: lent on request, idle again once the last
 * owner lets go, and freed after enough frames or time without use. Addresses show whether an
 * object was reused, idle counts show what the pool holds, and weak pointers watch constant tables
 * and cached textures without keeping them alive. Tests of elapsed time give the pool a clock that
 * they move by hand.
 */
#include "vantorel/gpu/scratch_pool.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "vantorel/gpu/constant_tables.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/resource_cache.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

const TextureDesc small{.width = 4, .height = 3, .pixel_format = TextureDesc::PixelFormat::rgba16float};

/// Takes an object and lets it go at once, which leaves it in the pool. Gives the object's address.
const void* used_once(ScratchPool& pool, CommandQueue queue, const TextureDesc& desc) {
  // The address serves only for comparison. It stays unique while the pool keeps the object, as no
  // new object can take its place in memory.
  return pool.texture(queue, desc).get();
}

TEST(ScratchPool, HandsAnObjectOutAgainOnlyOnItsQueueAndByItsDescription) {
  const QueueLease other(gpu_device_cache::instance().get_default_device());
  ScratchPool pool;
  const void* texture = used_once(pool, device().queue, small);
  const void* buffer = pool.memory(device().queue, 64).get();

  TextureDesc relabelled = small;
  relabelled.label = "named";
  // The label plays no part in the match, but the object handed out carries the new one.
  const Texture again = pool.texture(device().queue, relabelled);
  EXPECT_EQ(again.get(), texture);
  EXPECT_EQ(again->get_desc().label, "named");
  EXPECT_NE(used_once(pool, device().queue, small), texture) << "It is in use.";
  EXPECT_NE(used_once(pool, other.get(), small), texture);

  TextureDesc wider = small;
  ++wider.width;
  TextureDesc for_reading = small;
  for_reading.mem_flags = TextureDesc::read_only;
  for (const TextureDesc& desc : {wider, for_reading})
    EXPECT_NE(used_once(pool, device().queue, desc), texture);

  // The buffer lies idle throughout these requests. Other flags or another size pass it over, and
  // only the last request, equal to the first, gets it back.
  EXPECT_NE(pool.memory(device().queue, 64, TextureDesc::read_write).get(), buffer);
  EXPECT_NE(pool.memory(device().queue, 128).get(), buffer);
  EXPECT_EQ(pool.memory(device().queue, 64).get(), buffer);
}

// Four requests need only three objects, as the third is returned before the fourth is made. When
// the frame ends all three become idle, and the next frame finds the same ones; sets are compared
// because their order may differ.
TEST(ScratchPool, HoldsWhatAFrameNeedsAtOnce) {
  ScratchPool pool;
  const auto frame = [&] {
    const Texture first = pool.texture(device().queue, small);
    const Texture second = pool.texture(device().queue, small);
    pool.texture(device().queue, small);  // Goes back at once, and comes out again as the next.
    const Texture third = pool.texture(device().queue, small);
    return std::set<const void*>{first.get(), second.get(), third.get()};
  };
  const std::set<const void*> first = frame();
  EXPECT_EQ(first.size(), 3);
  EXPECT_EQ(pool.idle_count(), 3);
  EXPECT_EQ(frame(), first);
  EXPECT_EQ(pool.idle_count(), 3);
}

TEST(ScratchPool, LetsGoOfWhatNoRecentFrameOfItsQueueHasUsed) {
  const QueueLease other(gpu_device_cache::instance().get_default_device());
  ScratchPool pool;
  TextureDesc large = small;
  large.width *= 2;
  const void* kept = used_once(pool, device().queue, small);
  used_once(pool, device().queue, large);
  used_once(pool, other.get(), small);
  // The small textures are used in each round, while the large one is never asked for again. It
  // has been idle for exactly idle_frames frames when the loop ends, which is still allowed; the
  // next frame's end drops it and leaves two.
  for (std::uint64_t frame = 0; frame < ScratchPool::idle_frames; ++frame) {
    EXPECT_EQ(used_once(pool, device().queue, small), kept);
    used_once(pool, other.get(), small);
    pool.end_frame(device().queue);
    // The other queue's frames go on at a slower pace, and the first queue's count nothing for it.
    if (frame % 2 == 0) pool.end_frame(other.get());
  }
  EXPECT_EQ(pool.idle_count(), 3) << "Not yet idle for long enough.";
  pool.end_frame(device().queue);
  EXPECT_EQ(pool.idle_count(), 2);
  EXPECT_EQ(used_once(pool, device().queue, small), kept);

  // The result tells whether there was anything to release, so a second call in a row gives false.
  EXPECT_TRUE(pool.release_idle());
  EXPECT_EQ(pool.idle_count(), 0);
  EXPECT_FALSE(pool.release_idle());
}

/// A clock that the test moves on.
struct TestClock {
  // The returned function refers to this object, so a test must declare the clock before the pool
  // that reads it.
  std::function<ScratchPool::Clock::time_point()> reader() {
    return [this] { return now; };
  }
  ScratchPool::Clock::time_point now{};
};

TEST(ScratchPool, LetsGoOfTheIdleObjectsOfAQueueThatHasAskedForNothingForAWhile) {
  const QueueLease stopped(gpu_device_cache::instance().get_default_device());
  TestClock clock;
  ScratchPool pool(clock.reader());
  constexpr std::array<float, 2> weights{0.5f, 0.5f};
  used_once(pool, stopped.get(), small);
  const std::weak_ptr<MemoryHolder> stopped_table = constant_table(stopped.get(), std::span(weights));
  const void* kept = used_once(pool, device().queue, small);
  const std::weak_ptr<MemoryHolder> kept_table = constant_table(device().queue, std::span(weights));
  // One millisecond short of the limit, nothing may go, although a frame ends on another queue.
  clock.now += ScratchPool::idle_time - std::chrono::milliseconds(1);
  pool.end_frame(device().queue);
  EXPECT_EQ(pool.idle_count(), 2);
  EXPECT_FALSE(stopped_table.expired());

  // The busy queue asks again, the stopped one does not; and it keeps no tables either.
  EXPECT_EQ(used_once(pool, device().queue, small), kept);
  // The stopped queue's last request is now exactly idle_time old, which is enough. The busy queue
  // asked a millisecond ago and keeps both its texture and its table.
  clock.now += std::chrono::milliseconds(1);
  pool.release_stale();
  EXPECT_EQ(pool.idle_count(), 1);
  EXPECT_EQ(used_once(pool, device().queue, small), kept);
  EXPECT_TRUE(stopped_table.expired());
  EXPECT_FALSE(kept_table.expired());
}

TEST(ScratchPool, KeepsTheIdleObjectsOfAQueueWhoseFrameStillHoldsWhatItAskedFor) {
  const QueueLease slow(gpu_device_cache::instance().get_default_device());
  TestClock clock;
  ScratchPool pool(clock.reader());
  constexpr std::array<float, 2> weights{0.5f, 0.5f};
  TextureDesc wider = small;
  ++wider.width;
  // While this loan is out, the queue does not count as stopped, however old its last request is.
  Texture in_use = pool.texture(slow.get(), small);
  const void* idle = used_once(pool, slow.get(), wider);
  const std::weak_ptr<MemoryHolder> table = constant_table(slow.get(), std::span(weights));
  // Its device work takes long after its last request, while another thread ends its frames.
  clock.now += 2 * ScratchPool::idle_time;
  pool.end_frame(device().queue);
  EXPECT_EQ(pool.idle_count(), 1);
  EXPECT_FALSE(table.expired());

  // The loan is returned and the frame ended before the next request, which must still find the
  // other texture and which starts the idle time afresh.
  in_use.reset();
  pool.end_frame(slow.get());
  EXPECT_EQ(used_once(pool, slow.get(), wider), idle);
  clock.now += ScratchPool::idle_time;
  pool.release_stale();
  EXPECT_EQ(pool.idle_count(), 0) << "Once it holds nothing, it is quiet.";
}

TEST(ScratchPool, LetsAQueueStopThatACacheKeepsTexturesOfAndTakesThemBackAsItStops) {
  const QueueLease stopped(gpu_device_cache::instance().get_default_device());
  TestClock clock;
  ScratchPool pool(clock.reader());
  ResourceCache<int, TextureHolder> cache(2);
  // Unlike an ordinary loan, a texture taken for a cache does not keep its queue awake. The weak
  // pointer leaves the cache as its only owner.
  const std::weak_ptr<TextureHolder> kept =
      cache.get(stopped.get(), 1, [&] { return pool.texture_for_cache(stopped.get(), small); });
  used_once(pool, stopped.get(), small);
  clock.now += ScratchPool::idle_time;
  pool.end_frame(device().queue);
  EXPECT_TRUE(kept.expired());
  EXPECT_EQ(pool.idle_count(), 0) << "What the cache kept is idle again, and its queue has stopped.";
}

TEST(ScratchPool, OutlivesNothingThatItLent) {
  Texture kept;
  {
    ScratchPool pool;
    // The loan leaves the block while its pool is destroyed, and must stay usable without it.
    kept = pool.texture(device().queue, small);
  }
  EXPECT_EQ(kept->get_width(), 4);
  kept.reset();  // Destroyed now, as there is no pool to go back to.
}

}  // namespace
}  // namespace vantorel::testing
