/*
 * Checks how encoded images are grouped by pixel area, brought to a common count, shuffled and
 * looked up, both in the repository's own bundles and in small ones built here. The small ones
 * borrow real images from dust_images(), and members() lists what a group holds so that it can be
 * compared with the source table.
 */
#include <gmock/gmock.h>

#include "vantorel/framework/damage/patch_repository.h"

namespace vantorel {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr std::uint64_t small_area = 16 * 16;
constexpr std::uint64_t medium_area = 32 * 32;
// Both helpers rely on the order of dust_images(): the entries used from 200 on must be 16 by 16
// and those from 400 on 32 by 32.
EncodedImage small_image(int index) { return dust_images()[200 + index]; }
EncodedImage medium_image(int index) { return dust_images()[400 + index]; }

PatchBundle bundle_of(const ImageTable& images, std::size_t max_count = PatchBundle::default_max_count) {
  return {{.id = "test"}, images, 0, {}, max_count};
}

// Images are told apart by the address of their encoded bytes, so a repeated image shows up as the
// same pointer twice.
std::vector<const std::uint8_t*> members(const PatchBundle& bundle, std::uint64_t area) {
  std::vector<const std::uint8_t*> files;
  files.reserve(bundle.count(area));
  for (std::size_t index = 0; index < bundle.count(area); ++index)
    files.push_back(bundle.get_patch(area, index)->data.data());
  return files;
}

TEST(PatchRepository, HoldsTheThreeDamageTypesInSizeGroups) {
  const struct {
    const char* id;
    std::vector<std::uint64_t> areas;
    std::size_t count;
  } cases[] = {{"dust", {256, 1024, 4096, 16384}, 200},
               {"hairs", {4096, 16384, 65536}, 200},
               {"scratches", {8192, 32768, 65536, 262144}, 50}};
  const PatchRepository& repository = PatchRepository::instance();
  EXPECT_THAT(repository.get_keys({1}),
              ElementsAre(string_hash("dust"), string_hash("hairs"), string_hash("scratches")));
  EXPECT_EQ(repository.find(string_hash("Dust")), nullptr);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto bundle = repository.find(string_hash(c.id));
    EXPECT_EQ(bundle->get_state().id, c.id);
    ASSERT_EQ(bundle->get_size_keys(), c.areas);
    for (const std::uint64_t area : c.areas) {
      EXPECT_EQ(bundle->count(area), c.count);
      const auto patch = bundle->get_patch(area, 3);
      // The index wraps around at the group's count: of 200 patches, 203 gives the same one as 3.
      EXPECT_EQ(patch, bundle->get_patch(area, c.count + 3));
      EXPECT_EQ(patch->width * patch->height, area);
      EXPECT_EQ(patch->key, string_hash(c.id));
    }
    // An area without a group gives null, not the nearest size.
    EXPECT_EQ(bundle->get_patch(999, 0), nullptr);
  }
}

TEST(PatchBundle, RepeatsSmallGroupsAndCutsLargeOnes) {
  const ImageTable images{medium_image(0), small_image(0),  medium_image(1),
                          small_image(1),  medium_image(2), medium_image(3)};
  // The two small images are repeated to match the four medium ones.
  EXPECT_EQ(bundle_of(images).count(small_area), 4u);

  const PatchBundle capped = bundle_of(images, 3);
  // The order is random, but the repeated image is the first of its size, and the medium group
  // loses its last. Filling and cutting therefore follow the table's order, and shuffling must not
  // change which images are chosen.
  EXPECT_THAT(members(capped, small_area),
              UnorderedElementsAre(images[1].data(), images[3].data(), images[1].data()));
  EXPECT_THAT(members(capped, medium_area),
              UnorderedElementsAre(images[0].data(), images[2].data(), images[4].data()));

  // A maximum of 0 keeps the sizes but leaves their groups empty, and a look-up there must give
  // null although there is no count to wrap by.
  const PatchBundle hollow = bundle_of(images, 0);
  EXPECT_THAT(hollow.get_size_keys(), ElementsAre(small_area, medium_area));
  EXPECT_EQ(hollow.get_patch(small_area, 0), nullptr);
}

TEST(PatchBundle, LeavesOutWhatIsNoImage) {
  // An empty entry, a truncated one and one missing its first byte are skipped, and the good image
  // after them is still taken.
  const ImageTable images{{}, medium_image(0).first(20), medium_image(0).subspan(1), small_image(0)};
  EXPECT_THAT(bundle_of(images).get_size_keys(), ElementsAre(small_area));
  EXPECT_THAT(bundle_of({}).get_size_keys(), testing::IsEmpty());
}

TEST(PatchBundle, IsShuffledAnewEachTime) {
  // The group is large enough that two shuffles agreeing by chance is no practical concern.
  EXPECT_NE(members(bundle_of(dust_images()), small_area), members(bundle_of(dust_images()), small_area));
}

}  // namespace
}  // namespace vantorel
