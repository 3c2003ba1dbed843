#include "damage/patch_kernel.h"

#include <gmock/gmock.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <list>
#include <optional>

#include "../overlay/png_file.h"
#include "vantorel/gpu/scratch_pool.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAreArray;

/// Three sizes of white square, 1, 2 and 4 pixels wide. The smallest has twelve images, so each group is
/// filled up to twelve members.
class SquareBundle {
 public:
  static constexpr std::size_t members = 12;

  SquareBundle() {
    for (std::size_t copy = 0; copy < members; ++copy) add(1);
    add(2);
    add(4);
  }
  SquareBundle(const SquareBundle&) = delete;
  SquareBundle& operator=(const SquareBundle&) = delete;

  /// The group of a patch drawn from this bundle, counted from the smallest.
  static int group_of(const Texture& patch) { return std::countr_zero(patch->get_width()); }

  const PatchBundle& bundle() {
    if (!bundle_) bundle_.emplace(states::PatchState{.id = "squares"}, images_, 0, std::vector<int>{});
    return *bundle_;
  }

 private:
  void add(int width) {
    images_.emplace_back(files_.emplace_back(png_file(Picture(width, width, {255, 255, 255, 255}))));
  }

  std::list<std::vector<std::uint8_t>> files_;
  ImageTable images_;
  std::optional<PatchBundle> bundle_;
};

states::PatchState squares(float amount) {
  states::PatchState type{.id = "squares"};
  type.amount.value = amount;
  return type;
}

PatchKernel::Options unfrozen(bool jitter) {
  return {.amount_jitter = jitter, .mask = upload(Picture(1, 1))};
}

std::vector<patch_params_t> placements_of(const PatchKernel& kernel) {
  std::vector<patch_params_t> all;
  for (const PatchKernel::Pass& pass : kernel.passes())
    std::ranges::copy(pass.placements, back_inserter(all));
  return all;
}

TEST(PatchKernel, DrawsInPassesOfSixAndDarkensAllButOneOfTheBalancedShare) {
  const struct {
    float amount, negative_balance;
    std::vector<std::size_t> passes;
    std::size_t negatives;  ///< The share of the count, rounded down, less one.
  } cases[] = {
      {13, 100, {6, 6, 1}, 12}, {8, 50, {6, 2}, 3}, {6, 30, {6}, 0}, {5, 0, {5}, 0}, {0, 100, {}, 0}};
  SquareBundle squares_of;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    states::PatchState type = squares(c.amount);
    type.negative_balance.value = c.negative_balance;
    PatchKernel kernel(device(), type, squares_of.bundle(), unfrozen(false));
    kernel.draw_on(upload(Picture(3, 2, grey(0.5f))));

    std::vector<std::size_t> passes;
    for (const PatchKernel::Pass& pass : kernel.passes()) passes.push_back(pass.placements.size());
    EXPECT_THAT(passes, ElementsAreArray(c.passes));
    std::vector<bool> inverse;
    for (const patch_params_t& placement : placements_of(kernel)) inverse.push_back(placement.inverse);
    std::vector<bool> expected(static_cast<std::size_t>(c.amount), false);
    std::fill_n(expected.begin(), c.negatives, true);
    EXPECT_THAT(inverse, ElementsAreArray(expected));
  }
}

TEST(PatchKernel, SharesItsPatchesAmongTheSizesByTheBalance) {
  // The groups' weights fall from 1 by (1 - balance) a size; each takes its weight's part of the count, the
  // parts counted in whole patches. What the shares leave over is filled by repeating the list. A single
  // pass, or a list that the first pass fills, keeps a later pass from topping it up.
  const struct {
    float amount, size_balance;
    std::vector<int> groups;
  } cases[] = {{6, 25, {0, 0, 0, 0, 0, 1}},
               {5, 75, {0, 0, 1, 2}},
               {4, 50, {0, 0, 1}},
               {5, 100, {0, 1, 2}},
               {9, 100, {0, 0, 0, 1, 1, 1, 2, 2, 2}}};
  SquareBundle squares_of;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size_balance);
    states::PatchState type = squares(c.amount);
    type.size_balance.value = c.size_balance;
    PatchKernel kernel(device(), type, squares_of.bundle(), unfrozen(false));
    kernel.draw_on(upload(Picture(3, 2)));

    std::vector<int> groups;
    for (const Texture& patch : kernel.patches()) groups.push_back(SquareBundle::group_of(patch));
    EXPECT_THAT(groups, ElementsAreArray(c.groups));
    std::vector<int> slots;
    for (const PatchKernel::Pass& pass : kernel.passes()) {
      for (const Texture& patch : pass.patches) slots.push_back(SquareBundle::group_of(patch));
    }
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(c.amount));
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
      EXPECT_EQ(slots[slot], c.groups[slot % c.groups.size()]) << "slot " << slot;
  }
}

struct Spread {
  double least = INFINITY, most = -INFINITY;
  void add(double value) { least = std::min(least, value), most = std::max(most, value); }
};

TEST(PatchKernel, JittersItsCountsWithinTheirRanges) {
  // Up to ten fewer patches are shown, and each group is offered between half the count and all of it.
  constexpr int frames = 300;
  SquareBundle squares_of;
  const struct {
    float amount;
    double fewest_shown, fewest_taken;
  } cases[] = {{12, 2, 6}, {4, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    Spread shown, taken;
    for (int frame = 0; frame < frames; ++frame) {
      states::PatchState type = squares(c.amount);
      type.size_balance.value = 0;  // All from the smallest size.
      PatchKernel kernel(device(), type, squares_of.bundle(), unfrozen(true));
      kernel.draw_on(upload(Picture(1, 1)));
      const std::size_t count = placements_of(kernel).size();
      shown.add(static_cast<double>(count));
      // A later pass tops the list up, so only a single pass shows one offer.
      if (count > 0 && kernel.passes().size() == 1) taken.add(static_cast<double>(kernel.patches().size()));
    }
    EXPECT_EQ(shown.least, c.fewest_shown);
    EXPECT_EQ(shown.most, c.amount);
    EXPECT_EQ(taken.least, c.fewest_taken);
    EXPECT_EQ(taken.most, c.amount);
  }
}

TEST(PatchKernel, PlacesItsPatchesScaledToTheLongerSideOfTheFrame) {
  // A frame of 20 x 30 pixels against a reference width of 60 halves every patch. Opacity and scale are drawn
  // from 0.7 and 0.4 up to their slider's level.
  constexpr double viewport_scale = 0.5;
  states::PatchState type = squares(600);
  type.reference_width = 60;
  type.opacity.value = 80;
  type.scale.value = 75;
  type.scale_y_enabled = false;
  SquareBundle squares_of;
  PatchKernel kernel(device(), type, squares_of.bundle(), unfrozen(false));
  kernel.draw_on(upload(Picture(20, 30)));

  Spread opacity, scale;
  for (const patch_params_t& placement : placements_of(kernel)) {
    EXPECT_EQ(placement.viewport_scale, viewport_scale);
    EXPECT_EQ(placement.scale[1], viewport_scale);
    opacity.add(placement.opacity / 0.8);
    scale.add(placement.scale[0] / viewport_scale / 1.5);
  }
  // Six hundred draws from a range come within 0.03 of each of its ends.
  for (const auto& [spread, least] : {std::pair{opacity, 0.7}, {scale, 0.4}}) {
    EXPECT_GE(spread.least, least - 1e-6);
    EXPECT_LT(spread.least, least + 0.03);
    EXPECT_LT(spread.most, 1);
    EXPECT_GT(spread.most, 0.97);
  }
}

// The flicker lowers the count of a frame below what the settings allow. Had the frame after it more patches,
// it would have to make the buffers of their placements anew.
TEST(PatchKernel, TakesAsManyBuffersOnEveryFrameWhateverTheFlickerShows) {
  SquareBundle squares_of;
  const Texture picture = upload(Picture(3, 2, grey(0.5f)));
  const PatchKernel::Options options = unfrozen(false);
  ScratchPool::instance().release_idle();  // What other tests left would hide the fault.
  std::vector<std::size_t> idle;
  for (const float factor : {0.25f, 1.0f, 0.5f}) {
    states::PatchState type = squares(12);
    type.amount_factor = factor;
    PatchKernel(device(), type, squares_of.bundle(), options).draw_on(picture);
    ScratchPool::instance().end_frame(device().queue);
    idle.push_back(ScratchPool::instance().idle_count());
  }
  EXPECT_THAT(idle, ::testing::Each(idle.front()));
}

}  // namespace
}  // namespace vantorel::testing
