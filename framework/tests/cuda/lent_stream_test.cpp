#include <gmock/gmock.h>

#include <future>
#include <latch>
#include <optional>
#include <thread>

#include "vantorel/core/bundle.h"
#include "vantorel/cuda_standin/control.h"
#include "vantorel/framework/damage/patch_caches.h"
#include "vantorel/framework/overlay/image_cache.h"
#include "vantorel/framework/overscan/gate_cache.h"
#include "vantorel/framework/overscan/gate_repository.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/kernel.h"
#include "vantorel/gpu/scratch_pool.h"

namespace vantorel {
namespace {

std::vector<std::uint8_t> thumbnail_of(const Texture& texture, CommandQueue queue) {
  const Texture small = TextureDesc{8, 8}.make(queue);
  PassKernel({queue}).process(texture, small);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(small->get_bytes(bytes));
  return bytes;
}

/// The streams of the context get the patch from the cache all at once, as the render threads of a host do
/// whose frames meet a new patch together; then each draws with what it got, before anything has waited for
/// the others, as when their frames are still at work.
std::vector<std::vector<std::uint8_t>> drawn_at_once(const cuda_standin::HostContext& lent,
                                                     std::size_t streams, const states::PatchImage& patch) {
  std::vector<Texture> got(streams);
  std::latch start(static_cast<std::ptrdiff_t>(streams));
  {
    std::vector<std::jthread> threads;
    for (std::size_t stream = 0; stream < streams; ++stream) {
      threads.emplace_back([&, stream] {
        start.arrive_and_wait();
        got[stream] = PatchCache::instance().get(lent.stream(stream), patch);
      });
    }
  }
  std::vector<std::vector<std::uint8_t>> drawn;
  for (std::size_t stream = 0; stream < streams; ++stream)
    drawn.push_back(thumbnail_of(got[stream], lent.stream(stream)));
  return drawn;
}

std::vector<std::uint8_t> thumbnail_alone(const states::PatchImage& patch) {
  const cuda_standin::HostStream alone;
  return thumbnail_of(PatchCache::instance().get(alone.get(), patch), alone.get());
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

TEST(LentStream, LetsTheRenderThreadsOfAContextThatMeetANewPatchAtOnceAllDrawItWhole) {
  set_deliverable({.kernel_library = "default.fatbin"});
  cuda_standin::Control gpu;
  // The largest patch takes longest to decode, so that every thread misses the cache before one fills it.
  const states::PatchImage patch{.data = std::ranges::max(scratches_images(), {}, &EncodedImage::size)};
  const std::vector<std::uint8_t> expected = thumbnail_alone(patch);
  // The patch is new to each context, and a stream that is drawn before the one that won sees its upload.
  for (int context = 0; context < 6; ++context) {
    const cuda_standin::HostContext lent(3);
    EXPECT_THAT(drawn_at_once(lent, 3, patch), ::testing::Each(expected)) << context;
  }
  EXPECT_THAT(gpu.take_violations(), ::testing::IsEmpty());
}

TEST(LentStream, LetsGoOfThePatchesOfAContextThatTheHostHasDestroyedAndReplaced) {
  set_deliverable({.kernel_library = "default.fatbin"});
  cuda_standin::Control gpu;
  const states::PatchImage patch{.data = dust_images().front()};
  const std::vector<std::uint8_t> expected = thumbnail_alone(patch);
  std::weak_ptr<TextureHolder> destroyed;
  {
    const cuda_standin::HostContext lent(2);
    EXPECT_THAT(drawn_at_once(lent, 2, patch), ::testing::Each(expected));
    destroyed = PatchCache::instance().get(lent.stream(0), patch);
  }
  const cuda_standin::HostContext replaced(2);
  EXPECT_THAT(drawn_at_once(replaced, 2, patch), ::testing::Each(expected));
  EXPECT_TRUE(destroyed.expired());
  EXPECT_THAT(gpu.take_violations(), ::testing::IsEmpty());
}

// Two render threads meet a new patch at once, and the second thread's decode is beaten to the cache. The
// release of its own texture destroys what the context's streams are past, and a driver's free waits for the
// whole device, so the cache's lock is released by then: the other render threads find their patches
// meanwhile.
TEST(LentStream, LetsRenderThreadsFindPatchesWhileTheThreadWhoseDecodeWasBeatenFrees) {
  set_deliverable({.kernel_library = "default.fatbin"});
  cuda_standin::Control gpu;
  const DeviceHandle device = gpu_device_cache::instance().get_default_device();
  const QueueLease leases[] = {QueueLease(device), QueueLease(device), QueueLease(device)};
  const CommandQueue beaten = leases[0].get(), winner = leases[1].get(), other = leases[2].get();
  const states::PatchImage patch{.data = dust_images().front()};
  // Nothing else is left to destroy, as a free would have the stand-in do all the context's queued work.
  PatchCache::instance().clear();
  ScratchPool::give_back_idle();
  // Released while its upload is queued, so that only a release after its stream is past it destroys it.
  const std::vector<float> pixels(8 * 8 * 4, 0.5f);
  TextureDesc{8, 8}.make(other, pixels.data());

  gpu.hold("cudaMallocArray");
  std::jthread beaten_thread([&] { PatchCache::instance().get(beaten, patch); });
  gpu.wait_until_held("cudaMallocArray");  // In its decode, after its look-up.
  const Texture won = PatchCache::instance().get(winner, patch);
  // Its upload has looked for what it may destroy, and has found nothing yet.
  gpu.hold("cuEventRecord");
  gpu.let_go("cudaMallocArray");
  gpu.wait_until_held("cuEventRecord");
  backend::wait_for(other);
  gpu.hold("cudaFreeArray");
  gpu.let_go("cuEventRecord");
  gpu.wait_until_held("cudaFreeArray");
  auto finding = std::async(std::launch::async, [&] { return PatchCache::instance().get(winner, patch); });
  // Not a measure of speed: the look-up either goes on or waits for as long as the free is held.
  const bool went_on = finding.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  gpu.let_go();
  EXPECT_TRUE(went_on);
  EXPECT_EQ(finding.get(), won);
  beaten_thread.join();
  PatchCache::instance().clear();
  EXPECT_THAT(gpu.take_violations(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vantorel
