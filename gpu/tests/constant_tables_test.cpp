/*
 * Tests the cache behind constant_table and constant_pixel by comparing the handles they return:
 * an equal handle means a shared upload, a different one a separate upload.
 */
#include "vantorel/gpu/constant_tables.h"

#include <gmock/gmock.h>

#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/scratch_pool.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

TEST(ConstantTables, UploadsEachContentOnceForEachQueue) {
  const QueueLease other(gpu_device_cache::instance().get_default_device());
  constexpr std::array<float, 3> weights{0.25f, 0.5f, 0.25f};
  constexpr std::array<float, 3> others{0.25f, 0.5f, 0.5f};
  const Memory table = constant_table(device().queue, std::span(weights));

  EXPECT_EQ(constant_table(device().queue, std::span(weights)), table);
  // The two tables differ in their last weight alone, so a match by length or by the first values
  // would fail here.
  EXPECT_NE(constant_table(device().queue, std::span(others)), table);
  EXPECT_NE(constant_table(other.get(), std::span(weights)), table);

  std::array<float, 3> read{};
  ASSERT_FALSE(table->get_bytes(read.data(), sizeof read));
  EXPECT_EQ(read, weights);
}

TEST(ConstantTables, GiveOnePixelOfEachColour) {
  const Texture white = constant_pixel(device().queue, {1, 1, 1, 1});
  EXPECT_EQ(constant_pixel(device().queue, {1, 1, 1, 1}), white);
  EXPECT_NE(constant_pixel(device().queue, {1, 1, 1, 0}), white);
  EXPECT_TRUE(is_near(download(white), Picture(1, 1, Pixel{1, 1, 1, 1}), 0));
}

TEST(ConstantTables, AreLetGoOfWhenTheIdleScratchIsGivenBack) {
  constexpr std::array<float, 2> weights{0.75f, 0.25f};
  // Holding the table keeps its address from being reused, so the inequality at the end can only
  // mean a new object.
  const Memory held = constant_table(device().queue, std::span(weights));
  // The returned Texture is gone after this statement and a weak pointer owns nothing, so the
  // pixel lives on only through the cache.
  const std::weak_ptr<TextureHolder> cached = constant_pixel(device().queue, {0, 1, 0, 1});
  ASSERT_FALSE(cached.expired());
  ScratchPool::give_back_idle();
  EXPECT_TRUE(cached.expired());
  EXPECT_NE(constant_table(device().queue, std::span(weights)), held)
      << "Uploaded again, for its holder kept it.";
}

}  // namespace
}  // namespace vantorel::testing
