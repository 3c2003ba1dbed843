#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "vantorel/core/states/patch_state.h"
#include "vantorel/resources/image_tables.h"

namespace vantorel {
namespace states {

/// One piece of damage, not yet decoded.
struct PatchImage {
  std::uint64_t key = 0;  ///< That of its damage type.
  EncodedImage data;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t channels = 0;  ///< Once it is decoded.
  int index = 0;               ///< As its bundle was given it.
};

}  // namespace states

/// The patches of one damage type, in groups of equal area. All groups are equally long and shuffled anew in
/// every bundle. A bundle never changes, so any number of threads may read it.
class PatchBundle {
 public:
  static constexpr std::size_t default_max_count = 512;

  /// Reads only the images' headers, and leaves out what is no PNG file. The images' bytes must outlive the
  /// patches. Groups are as long as the largest one, up to `max_count`; smaller ones repeat their members.
  PatchBundle(states::PatchState state, const ImageTable& images, int index, std::vector<int> tags,
              std::size_t max_count = default_max_count);

  const states::PatchState& get_state() const { return state_; }
  const std::vector<int>& get_tags() const { return tags_; }
  /// The groups' areas in pixels, ascending.
  const std::vector<std::uint64_t>& get_size_keys() const { return size_keys_; }

  /// 0 when no group has that area.
  std::size_t count(std::uint64_t size_key) const;
  /// The index wraps around. Empty when `count` is 0.
  std::shared_ptr<const states::PatchImage> get_patch(std::uint64_t size_key, std::uint64_t index) const;

 private:
  using Group = std::vector<std::shared_ptr<const states::PatchImage>>;

  void load_bundle(const ImageTable& images, int index);

  states::PatchState state_;
  std::vector<int> tags_;
  std::map<std::uint64_t, Group> patches_;
  std::vector<std::uint64_t> size_keys_;
};

}  // namespace vantorel
