#pragma once

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "vantorel/framework/damage/patch_bundle.h"
#include "vantorel/framework/shaders/shared/patch_params.h"
#include "vantorel/gpu/backend.h"
#include "vantorel/gpu/texture.h"

// Both caches are process-wide, and safe to use from any thread.
namespace vantorel {

/// The textures of the patches shown so far, one for each context.
class PatchCache {
 public:
  static PatchCache& instance();

  /// Empty when the patch cannot be made into a texture; the next call tries again.
  Texture get(CommandQueue queue, const states::PatchImage& patch);
  /// Lets go of every patch, for a host that wants its memory back or a look without damage.
  void clear();

 private:
  /// A texture serves every queue of the context that holds it, whose number stands for it (`QueueKey`). The
  /// bytes of an image stay where they are for good, so their address stands for them.
  using Key = std::pair<std::uint64_t, const void*>;

  struct Entry {
    Texture texture;
    backend::QueueMark upload;  ///< Empty once it is done.

    /// What a queue that is handed the texture must first wait for on the device. With the lock held.
    backend::QueueMark pending_upload();
  };

  /// A texture, with the upload that its new holder waits for.
  struct Held {
    Texture texture;
    backend::QueueMark upload;
  };

  PatchCache() = default;

  Held find(const Key& key);
  Held decode(const Key& key, CommandQueue queue, const states::PatchImage& patch);
  /// Keeps the first texture of a key; a later one gives way to it. Lets go of the patches of contexts that
  /// are gone, and of all of a context's once they pass its budget.
  Held insert(const Key& key, Entry entry);
  /// Of the contexts that hold patches, those whose host has destroyed them. Without the lock.
  std::vector<std::uint64_t> gone_contexts();
  /// Lets go of a context's patches, into `dropped`. With the lock held.
  std::map<std::uint64_t, std::size_t>::iterator drop(std::map<std::uint64_t, std::size_t>::iterator context,
                                                      std::vector<Texture>& dropped);

  std::mutex mutex_;
  std::map<Key, Entry> textures_;
  std::map<std::uint64_t, std::size_t> bytes_;  ///< Of each context's textures.
};

/// The random choices of frozen damage. Each call returns what was first offered for its slot, for as long as
/// the type's scale and two balances stay at the same whole numbers.
class PatchParamsCache {
 public:
  static PatchParamsCache& instance();

  std::size_t get_index(std::size_t offered, const states::PatchState& type, std::size_t slot);
  patch_params_t get_params(const patch_params_t& offered, const states::PatchState& type, std::size_t slot);

 private:
  using Key = std::tuple<std::string, std::size_t, float, float, float>;
  static Key key_of(const states::PatchState& type, std::size_t slot);

  PatchParamsCache() = default;

  std::mutex mutex_;
  std::map<Key, std::size_t> indices_;
  std::map<Key, patch_params_t> params_;
};

}  // namespace vantorel
