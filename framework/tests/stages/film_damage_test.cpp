#include "vantorel/framework/stages/film_damage.h"

#include <cmath>
#include <latch>
#include <thread>

#include "vantorel/framework/damage/patch_caches.h"
#include "vantorel/framework/damage/patch_repository.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/gpu/texture_input.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

/// In the middle of the picture, at its own size.
constexpr patch_params_t centred{.position = {0.5f, 0.5f},
                                 .scale = {1, 1},
                                 .viewport_scale = 1,
                                 .warp = {1, 0, 0, 0, 1, 0, 0, 0, 1},
                                 .opacity = 1};

Picture draw(const Picture& picture, const Picture& patch, const patch_params_t& placement, int copies = 1,
             const Picture& mask = Picture(1, 1)) {
  const Texture texture = upload(picture);
  const Texture image = upload(patch);
  const Texture mask_texture = upload(mask);
  const Memory record = MemoryHolder::Make(device().queue, &placement, sizeof placement);
  Function(device(), "kernel_vantorel_patch0" + std::to_string(copies) + "_overlay")
      .execute([&](CommandEncoder& encoder) {
        encoder.set_from(0, texture, texture);
        for (int k = 1; k <= copies; ++k) encoder.set_from(2 * k, image, record);
        encoder.set(mask_texture, 2 * copies + 2);
        return CommandEncoder::Size::of(texture);
      });
  return download(texture);
}

TEST(PatchKernels, LightenOrDarkenWithATint) {
  const float green = std::pow(0.5f, 1.9f);
  const float dimmed = std::sqrt(0.99f) / 2;
  const struct {
    const char* name;
    float level, opacity, chromaticity;
    bool inverse;
    Pixel expected;
  } cases[] = {
      {"white", 1, 1, 0, false, grey(1)},
      {"white, darkening", 1, 1, 0, true, {0, 0, 0, 0}},
      {"black", 0, 1, 1, true, grey(0.4f)},
      {"half opaque", 1, 0.5f, 0, false, grey(0.7f)},
      {"faint is blue", 0.5f, 1, 1, false, {0.4625f, 0.4f + green / 2, 0.65f}},
      {"faint, darkening",
       0.5f,
       1,
       1,
       true,
       {0.4f - 0.0625f * dimmed, 0.4f - green / 2 * dimmed, 0.2f, 0.5f}},
  };
  for (const auto& c : cases) {
    patch_params_t placement = centred;
    placement.opacity = c.opacity;
    placement.chromaticity = c.chromaticity;
    placement.inverse = c.inverse;
    const Picture result = draw(Picture(8, 8, grey(0.4f)), Picture(4, 4, grey(c.level)), placement);
    EXPECT_TRUE(is_near(result.at(4, 4), c.expected, 1e-5f)) << c.name;
    EXPECT_TRUE(is_near(result.at(7, 7), grey(0.4f), 0)) << c.name;
  }
}

TEST(PatchKernels, PoseThePatch) {
  // An 8 x 8 patch that is white from its texel (6, 4) to (7, 5), with its corner at (8, 8).
  const Picture patch(8, 8, [](int x, int y) { return grey(x >= 6 && y >= 4 && y <= 5 ? 1 : 0); });
  const struct {
    const char* name;
    void (*change)(patch_params_t&);
    int lit_x, lit_y;
  } cases[] = {
      {"mirrored", [](patch_params_t& p) { p.flip_horizontal = 1; }, 8, 13},
      {"upside down", [](patch_params_t& p) { p.flip_vertical = 1; }, 15, 10},
      {"twice as wide", [](patch_params_t& p) { p.scale[0] = 2; }, 17, 13},
      {"a quarter turn", [](patch_params_t& p) { p.angle = 1.5708f; }, 11, 15},
      {"warped half a patch", [](patch_params_t& p) { p.warp[6] = 0.5f; }, 11, 13},
      {"fitted to a frame twice the reference",
       [](patch_params_t& p) { p.viewport_scale = p.scale[0] = p.scale[1] = 2; }, 19, 15},
  };
  EXPECT_EQ(draw(Picture(24, 24), patch, centred).at(15, 13).r, 1);
  for (const auto& c : cases) {
    patch_params_t placement = centred;
    c.change(placement);
    const Picture result = draw(Picture(24, 24), patch, placement);
    EXPECT_EQ(result.at(c.lit_x, c.lit_y).r, 1) << c.name;
    EXPECT_EQ(result.at(15, 13).r, 0) << c.name;
  }

  patch_params_t vanished = centred;
  vanished.scale[1] = 0;
  EXPECT_TRUE(is_near(draw(Picture(8, 8), Picture(4, 4, grey(1)), vanished), Picture(8, 8), 0));
}

TEST(PatchKernels, ApplyEachPatchInTurnAndOnlyOnTheFilm) {
  const Picture mask(4, 4, [](int x, int) { return x < 2 ? Pixel{0, 0, 0, 0} : grey(1); });
  for (int copies = 1; copies <= 6; ++copies) {
    const Picture result = draw(Picture(4, 4), Picture(4, 4, grey(0.25f)), centred, copies, mask);
    EXPECT_NEAR(result.at(2, 2).r, copies * 0.25f * 0.25f, 1e-5f);
    EXPECT_EQ(result.at(1, 2).r, 0);
  }
}

/// Heavy dust, sized for a small picture.
State dusty(bool frozen) {
  State state;
  state.film_damage.enabled = true;
  state.film_damage.freeze = frozen;
  states::PatchState dust = states::dust_preset();
  dust.amount.value = 40;
  dust.reference_width = 128;
  state.film_damage.damage_types() = {dust};
  return state;
}

Picture damage(const State& state) {
  return render(FilmDamageKernel(device(), state), Picture(96, 64, grey(0.5f)));
}

TEST(FilmDamage, RepeatsOnALargePictureOnlyWhenFrozen) {
  const Picture frozen = damage(dusty(true));
  EXPECT_FALSE(is_near(frozen, Picture(96, 64, grey(0.5f)), 0.1f));
  PatchCache::instance().clear();
  EXPECT_TRUE(is_near(damage(dusty(true)), frozen, 0));
  EXPECT_FALSE(is_near(damage(dusty(false)), damage(dusty(false)), 0.1f));

  State other = dusty(true);
  other.film_damage.damage_types()[0].scale.value = 60;
  EXPECT_FALSE(is_near(damage(other), frozen, 0.1f));
}

TEST(FilmDamage, DarkensALargePictureAsItsBalanceRises) {
  const auto darkest = [](float balance) {
    State state = dusty(false);
    state.film_damage.damage_types()[0].negative_balance.value = balance;
    return std::ranges::min(damage(state).pixels, {}, &Pixel::b).b;
  };
  EXPECT_GE(darkest(0), 0.5f);
  EXPECT_LT(darkest(100), 0.3f);
}

TEST(FilmDamage, DrawsEachTypeOverTheOnesBeforeOnALargePicture) {
  // Frozen, each type places its patches alike whatever comes before it.
  State dust = dusty(true);
  states::PatchState hairs = states::hairs_preset();
  hairs.amount.value = 40;
  hairs.reference_width = 128;
  State hairy = dust;
  hairy.film_damage.damage_types() = {hairs};
  State both = dust;
  both.film_damage.damage_types().push_back(hairs);

  const Picture dusted = damage(dust);
  const Picture expected = render(FilmDamageKernel(device(), hairy), dusted);
  ASSERT_FALSE(is_near(expected, dusted, 0.1f));
  EXPECT_TRUE(is_near(damage(both), expected, 1e-6f));
}

TEST(FilmDamage, CopiesWhenThereIsNothingToDraw) {
  void (*const changes[])(states::FilmDamage&) = {
      [](states::FilmDamage& d) { d.opacity.value = 0; },
      [](states::FilmDamage& d) { d.damage_types()[0].enabled = false; },
      [](states::FilmDamage& d) { d.damage_types()[0].id = "unknown"; },
      [](states::FilmDamage& d) { d.damage_types()[0].scale.value = 0; },
      [](states::FilmDamage& d) { d.damage_types()[0].amount.value = 1, d.total_amount.value = -50; },
  };
  const Picture picture = random_picture(9, 5);
  for (const auto& change : changes) {
    State state = dusty(false);
    state.film_damage.damage_types()[0].reference_width = 8;
    change(state.film_damage);
    EXPECT_TRUE(is_near(render(FilmDamageKernel(device(), state), picture), picture, 0));
  }
}

TEST(PatchCache, DecodesOnceAndKeepsNoFailure) {
  const auto bundle = PatchRepository::instance().find(states::dust_preset().key());
  states::PatchImage patch = *bundle->get_patch(bundle->get_size_keys().front(), 0);
  const states::PatchImage whole = patch;
  PatchCache::instance().clear();
  patch.data = patch.data.first(20);
  EXPECT_EQ(PatchCache::instance().get(device().queue, patch), nullptr);

  const Texture texture = PatchCache::instance().get(device().queue, whole);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->get_width(), whole.width);
  EXPECT_EQ(PatchCache::instance().get(device().queue, whole), texture);
}

// Two frames in flight on two queues of one device, as when a host renders two instances at once, need every
// patch between them. Neither may push the other's patches out, or both decode them again and again.
TEST(PatchCache, LargeHoldsEveryPatchOnceForAllQueuesOfADevice) {
  const QueueLease second(gpu_device_cache::instance().get_default_device());
  const CommandQueue queues[] = {device().queue, second.get()};
  ASSERT_NE(queues[0], queues[1]);
  std::vector<const states::PatchImage*> patches;
  for (const std::uint64_t key : PatchRepository::instance().get_keys({})) {
    const auto bundle = PatchRepository::instance().find(key);
    for (const std::uint64_t area : bundle->get_size_keys()) {
      for (std::size_t index = 0; index < bundle->count(area); ++index)
        patches.push_back(bundle->get_patch(area, index).get());
    }
  }

  PatchCache& cache = PatchCache::instance();
  cache.clear();
  // Held weakly, so that only the cache keeps them.
  std::vector<std::weak_ptr<TextureHolder>> decoded;
  std::size_t unshared = 0;
  for (const states::PatchImage* patch : patches) {
    const Texture texture = cache.get(queues[0], *patch);
    ASSERT_NE(texture, nullptr);
    unshared += cache.get(queues[1], *patch) != texture;
    decoded.push_back(texture);
  }
  EXPECT_EQ(unshared, 0);
  EXPECT_EQ(std::ranges::count_if(decoded, &std::weak_ptr<TextureHolder>::expired), 0);

  // The other queue draws with what the first one decoded.
  const states::PatchImage& last = *patches.back();
  const Texture copy = TextureDesc{.width = last.width, .height = last.height}.make(queues[1]);
  PassKernel({queues[1]}).process(cache.get(queues[1], last), copy);
  EXPECT_TRUE(is_near(download(copy), download(cache.get(queues[0], last)), 0));
  cache.clear();
}

// Two render threads whose frames meet a new patch at once both decode it, and the cache keeps one of the
// two: the other thread must wait on the device for that one's upload before it draws with it. PoCL runs the
// commands of all its queues in the order in which they were queued, so on the OpenCL device this passes
// without that wait too, and on the CUDA stand-in it fails without it only when the two threads happen to
// meet; `LentStream.LetsAnotherStreamWaitOnTheDeviceForTheUploadOfANewPatch` is the test that shows that
// fault. This one is kept for the race itself, which ThreadSanitizer watches, and for a driver whose queues
// run side by side.
TEST(PatchCache, LetsTwoRenderThreadsThatMeetANewPatchAtOnceBothDrawItWhole) {
  device();  // Which tells where the kernels are, also when this test runs alone.
  const QueueLease first(gpu_device_cache::instance().get_default_device());
  const QueueLease second(gpu_device_cache::instance().get_default_device());
  const CommandQueue queues[] = {first.get(), second.get()};
  ASSERT_EQ(backend::key_of(queues[0]).context, backend::key_of(queues[1]).context);
  // The largest patches take longest to decode, so that both threads miss the cache before one fills it.
  const auto bundle = PatchRepository::instance().find(states::scratches_preset().key());
  const std::uint64_t area = bundle->get_size_keys().back();
  PatchCache::instance().clear();
  for (std::size_t index = 0; index < 8; ++index) {
    const states::PatchImage& patch = *bundle->get_patch(area, index);
    const Expected<DecodedImage> decoded = decode_image(patch.data, TextureDesc::PixelFormat::rgba32float);
    ASSERT_TRUE(decoded);
    Texture got[2];
    std::latch start(2);
    {
      std::jthread threads[2];
      for (int thread = 0; thread < 2; ++thread) {
        threads[thread] = std::jthread([&, thread] {
          start.arrive_and_wait();
          got[thread] = PatchCache::instance().get(queues[thread], patch);
        });
      }
    }
    // Each draws before anything has waited for the other, as when their frames are still at work.
    std::vector<std::uint8_t> drawn[2];
    for (int queue = 0; queue < 2; ++queue) {
      const Texture copy = TextureDesc{.width = patch.width, .height = patch.height}.make(queues[queue]);
      PassKernel({queues[queue]}).process(got[queue], copy);
      EXPECT_FALSE(copy->get_bytes(drawn[queue]));
    }
    for (const auto& bytes : drawn) EXPECT_TRUE(bytes == decoded->pixels) << "patch " << index;
  }
  PatchCache::instance().clear();
}

}  // namespace
}  // namespace vantorel::testing
