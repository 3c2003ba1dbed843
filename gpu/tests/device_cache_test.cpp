/*
 * Tests how gpu_device_cache finds devices by id and lends out command queues, with a new cache
 * for each test.
 */
#include "vantorel/gpu/device_cache.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace vantorel {
namespace {

TEST(DeviceCache, FindsADeviceByItsFullId) {
  gpu_device_cache cache;
  const DeviceHandle device = cache.get_default_device();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(cache.get_device(get_device_id(device)), device);
  // Adding 2^32 leaves the low 32 bits as they were, so a lookup that cut the id to 32 bits would
  // still find the device.
  EXPECT_EQ(cache.get_device(get_device_id(device) + (DeviceId{1} << 32)), nullptr);
  EXPECT_EQ(cache.get_command_queue(get_device_id(nullptr)), nullptr);
  EXPECT_EQ(get_device_name(nullptr), "unknown");
  EXPECT_TRUE(cache.get_device_list(0).empty());
}

TEST(DeviceCache, LendsEachQueueToOneThreadAndGrowsBeyondSixteen) {
  gpu_device_cache cache;
  const std::vector<DeviceHandle> devices = cache.get_device_list();
  std::vector<CommandQueue> queues(40);
  {
    // Each thread writes its own element, and the jthreads join as this scope closes, before the
    // queues are read.
    std::vector<std::jthread> threads;
    for (CommandQueue& queue : queues)
      threads.emplace_back([&] { queue = cache.get_default_command_queue(); });
  }
  const std::set<CommandQueue> distinct(queues.begin(), queues.end());
  EXPECT_EQ(distinct.size(), queues.size());
  EXPECT_FALSE(distinct.contains(nullptr));
  EXPECT_EQ(cache.get_device_list(), devices);

  for (CommandQueue queue : queues) EXPECT_TRUE(cache.return_command_queue(queue));
  // With all 40 returned, the next queue lent must be one of them and not a new one.
  EXPECT_TRUE(distinct.contains(cache.get_default_command_queue()));
  EXPECT_FALSE(cache.return_command_queue(&cache));
}

}  // namespace
}  // namespace vantorel
