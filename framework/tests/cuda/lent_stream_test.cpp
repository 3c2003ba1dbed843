#include <gmock/gmock.h>

#include <optional>

#include "vantorel/core/bundle.h"
#include "vantorel/cuda_standin/control.h"
#include "vantorel/framework/damage/patch_caches.h"
#include "vantorel/framework/overlay/image_cache.h"
#include "vantorel/framework/overscan/gate_cache.h"
#include "vantorel/framework/overscan/gate_repository.h"
#include "vantorel/gpu/kernel.h"

namespace vantorel {
namespace {

std::vector<std::uint8_t> thumbnail_of(const Texture& texture, CommandQueue queue) {
  const Texture small = TextureDesc{8, 8}.make(queue);
  PassKernel({queue}).process(texture, small);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(small->get_bytes(bytes));
  return bytes;
}

TEST(LentStream, GetsNoCachedTextureOfAContextThatTheHostHasDestroyed) {
  set_deliverable({.kernel_library = "default.fatbin"});
  cuda_standin::Control gpu;
  const states::PatchImage patch{.data = dust_images().front()};
  const NamedImageTable images{{.data = patch.data}};
  overlay::image_cache overlays(images);
  GateCache gates;
  const auto gate = find_gate_by_id(states::default_gate_id);
  const auto cached_pictures = [&](CommandQueue queue) {
    return std::array{thumbnail_of(PatchCache::instance().get(queue, patch), queue),
                      thumbnail_of(overlays.get(queue), queue),
                      thumbnail_of(gates.get_gate_layers(queue, *gate, {}, {64, 36})->left, queue)};
  };

  std::optional<cuda_standin::HostStream> lent(std::in_place);
  const CommandQueue queue = lent->get();
  const auto before = cached_pictures(queue);
  ASSERT_EQ(lent.emplace().get(), queue);
  EXPECT_EQ(cached_pictures(queue), before);
  EXPECT_THAT(gpu.take_violations(), ::testing::IsEmpty());
}

TEST(LentStream, KeepsAPatchThatAnotherStreamOfTheContextDrawsWhenTheCacheLetsGoOfIt) {
  set_deliverable({.kernel_library = "default.fatbin"});
  cuda_standin::Control gpu;
  const cuda_standin::HostContext lent(2);
  const CommandQueue decoder = lent.stream(0), drawer = lent.stream(1);
  const states::PatchImage patch{.data = dust_images().front()};
  const auto expected = thumbnail_of(PatchCache::instance().get(decoder, patch), decoder);
  PatchCache::instance().clear();

  const Texture drawn = TextureDesc{8, 8}.make(drawer);
  PassKernel({drawer}).process(PatchCache::instance().get(decoder, patch), drawn);
  PatchCache::instance().clear();
  // Later work of the decoder's stream collects what was let go of, before the drawer's copy has run.
  TextureDesc{8, 8}.make(decoder, expected.data());
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(drawn->get_bytes(bytes));
  EXPECT_EQ(bytes, expected);
  EXPECT_THAT(gpu.take_violations(), ::testing::IsEmpty());
}

TEST(LentStream, LetsAnotherStreamWaitOnTheDeviceForTheUploadOfANewPatch) {
  set_deliverable({.kernel_library = "default.fatbin"});
  cuda_standin::Control gpu;
  const states::PatchImage patch{.data = dust_images().front()};
  std::vector<std::uint8_t> expected;
  {
    const cuda_standin::HostStream alone;
    expected = thumbnail_of(PatchCache::instance().get(alone.get(), patch), alone.get());
  }
  const cuda_standin::HostContext lent(2);
  const CommandQueue decoder = lent.stream(0), drawer = lent.stream(1);
  gpu.reset_counts();
  const Texture decoded = PatchCache::instance().get(decoder, patch);
  const Texture drawn = TextureDesc{8, 8}.make(drawer);
  PassKernel({drawer}).process(PatchCache::instance().get(drawer, patch), drawn);
  EXPECT_EQ(gpu.host_waits().stream + gpu.host_waits().device, 0);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(drawn->get_bytes(bytes));
  EXPECT_EQ(bytes, expected);
  EXPECT_THAT(gpu.take_violations(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vantorel
