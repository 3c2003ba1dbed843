#include "vantorel/gpu/resource_cache.h"

#include <gtest/gtest.h>

#include "vantorel/testing/device.h"

namespace vantorel {
namespace {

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

}  // namespace
}  // namespace vantorel
