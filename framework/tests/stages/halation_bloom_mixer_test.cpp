/*
 * Checks the combined halation and bloom stage against the two separate kernels. Each kernel is
 * rendered alone to measure the light it adds to one pixel, and those differences build the
 * expected result for every pairing of off, on and mask.
 */
#include "vantorel/framework/stages/halation_bloom_mixer.h"

#include "color_model.h"
#include "vantorel/framework/stages/bloom.h"
#include "vantorel/framework/stages/halation.h"

namespace vantorel::testing {
namespace {

enum class Effect { off, on, mask };

template <class Options>
void set(Options& options, Effect effect) {
  options.enabled = effect != Effect::off;
  // Off also sets the mask mode, so those cases show that a disabled effect's view is ignored.
  options.mask_view.mode = effect != Effect::on;
}

TEST(HalationBloomMixer, CombinesTheTwoEffectsAndTheirViews) {
  using enum Effect;
  const Picture picture(8, 1, [](int x, int) { return x < 3 ? grey(1) : Pixel{0.1f, 0.1f, 0.1f, 0.6f}; });
  State state;
  state.halation_options.basic_size = 1;
  state.bloom_options.bloom.diffusion_amount.value = 2;
  state.bloom_options.edges_mask = {.edge_radius = 1, .details_radius = percentage(100)};

  // Pixel 3 is the first dark one beside the bright pixels 0 to 2, so spill reaches it.
  const Pixel in = picture.at(3, 0);
  const Pixel halo = render(HalationKernel(device(), state), picture).at(3, 0) - in;
  const Pixel glow = render(FilmBloomKernel(device(), state), picture).at(3, 0) - in;
  // Ten times the 2e-3 tolerance below, so a dropped effect cannot pass unnoticed.
  ASSERT_GT(std::min(halo.r, glow.r), 0.02f);
  const Pixel black{0, 0, 0, in.a};
  const Pixel brighter{std::max(halo.r, glow.r), std::max(halo.g, glow.g), std::max(halo.b, glow.b), in.a};

  // One mask hides the picture and the other effect's normal output; two masks take the larger
  // value per channel, not the sum.
  const struct {
    Effect halation, bloom;
    Pixel expected;
  } cases[] = {{off, off, in},
               {on, off, in + halo},
               {off, on, in + glow},
               {on, on, in + halo + glow},
               {mask, off, black + halo},
               {mask, on, black + halo},
               {off, mask, black + glow},
               {on, mask, black + glow},
               {mask, mask, brighter}};
  for (const auto& c : cases) {
    set(state.halation_options, c.halation);
    set(state.bloom_options, c.bloom);
    EXPECT_TRUE(is_near(render(HalationBloomMixer(device(), state), picture).at(3, 0), c.expected, 2e-3f))
        << &c - cases;
  }

  set(state.halation_options, on);
  // Bloom is still in mask mode from the last case.
  EXPECT_TRUE(is_finite(render(HalationBloomMixer(device(), state), Picture(1, 1, grey(1e6f)))));
}

}  // namespace
}  // namespace vantorel::testing
