/*
 * Sorts a table of PNG images into groups by pixel area, then evens out the groups so that each
 * offers the same number of patches. Readers pick a group by its size key and a patch by an index
 * that wraps around.
 */
#include "vantorel/framework/damage/patch_bundle.h"

#include <algorithm>
#include <random>

#include "vantorel/core/log.h"
#include "vantorel/resources/png_header.h"

namespace vantorel {

PatchBundle::PatchBundle(states::PatchState state, const ImageTable& images, int index, std::vector<int> tags,
                         std::size_t max_count)
    : state_(std::move(state)), tags_(std::move(tags)) {
  load_bundle(images, index);

  std::size_t largest = 0;
  for (const auto& [area, group] : patches_) largest = std::max(largest, group.size());

  std::random_device entropy;
  for (auto& [area, group] : patches_) {
    const std::size_t members = group.size();
    group.resize(std::min(largest, max_count));
    // Groups of 3 and 5 with a max_count of 4 both end with 4: the first repeats its patch 0 in
    // slot 3, the second loses its last. A group exists only once it has a patch, so members is
    // never 0.
    for (std::size_t slot = members; slot < group.size(); ++slot) group[slot] = group[slot % members];
    std::shuffle(group.begin(), group.end(), std::mt19937(entropy()));
    size_keys_.push_back(area);
  }
}

void PatchBundle::load_bundle(const ImageTable& images, int index) {
  constexpr std::uint64_t decoded_channels = 4;
  for (const EncodedImage image : images) {
    const auto size = read_png_size(image);
    if (!size) {
      log_message("PatchControllerImpl error: %s", "not a PNG image");
      continue;
    }
    const states::PatchImage patch{state_.key(), image, size->width, size->height, decoded_channels, index};
    // The key is the area alone, so 200 x 100 and 100 x 200 share a group.
    patches_[patch.width * patch.height].push_back(std::make_shared<const states::PatchImage>(patch));
  }
}

std::size_t PatchBundle::count(std::uint64_t size_key) const {
  const auto group = patches_.find(size_key);
  return group == patches_.end() ? 0 : group->second.size();
}

std::shared_ptr<const states::PatchImage> PatchBundle::get_patch(std::uint64_t size_key,
                                                                 std::uint64_t index) const {
  const std::size_t size = count(size_key);
  // In a group of 4, index 9 gives patch 1. The size check comes first, as at() throws for an
  // unknown key.
  return size == 0 ? nullptr : patches_.at(size_key)[index % size];
}

}  // namespace vantorel
