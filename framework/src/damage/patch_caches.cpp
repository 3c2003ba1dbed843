#include "vantorel/framework/damage/patch_caches.h"

#include <cmath>

#include "vantorel/core/log.h"
#include "vantorel/gpu/texture_input.h"

namespace vantorel {

PatchCache& PatchCache::instance() {
  static PatchCache cache;
  return cache;
}

Texture PatchCache::get(CommandQueue queue, const states::PatchImage& patch) {
  const std::pair<CommandQueue, const void*> key{queue, patch.data.data()};
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = textures_.find(key); found != textures_.end()) return found->second;
  }
  // Decoded outside the lock, so that other frames do not wait for it.
  TextureInput input(queue);
  if (const Error error = input.load(patch.data)) {
    log_message(" **** patch_cache PATCH cache error: image buffer is not VALID. message = %s",
                error.message().c_str());
    return nullptr;
  }
  const std::lock_guard lock(mutex_);
  return textures_[key] = input.get_texture();
}

void PatchCache::clear() {
  const std::lock_guard lock(mutex_);
  textures_.clear();
}

PatchParamsCache& PatchParamsCache::instance() {
  static PatchParamsCache cache;
  return cache;
}

PatchParamsCache::Key PatchParamsCache::key_of(const states::PatchState& type, std::size_t slot) {
  return {type.id, slot, std::trunc(type.scale.value), std::trunc(type.size_balance.value),
          std::trunc(type.negative_balance.value)};
}

std::size_t PatchParamsCache::get_index(std::size_t offered, const states::PatchState& type,
                                        std::size_t slot) {
  const std::lock_guard lock(mutex_);
  return indices_.try_emplace(key_of(type, slot), offered).first->second;
}

patch_params_t PatchParamsCache::get_params(const patch_params_t& offered, const states::PatchState& type,
                                            std::size_t slot) {
  const std::lock_guard lock(mutex_);
  return params_.try_emplace(key_of(type, slot), offered).first->second;
}

}  // namespace vantorel
