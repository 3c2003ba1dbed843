#include "vantorel/framework/damage/patch_caches.h"

#include <cmath>

#include "vantorel/core/log.h"
#include "vantorel/gpu/texture_input.h"

namespace vantorel {
namespace {

/// Room for every patch on one queue. Each further queue that renders at the same time could want as much
/// again.
constexpr std::size_t most_bytes = std::size_t{768} << 20;

}  // namespace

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
  if (bytes_ > most_bytes) {
    textures_.clear();
    bytes_ = 0;
  }
  const auto [entry, is_new] = textures_.emplace(key, input.get_texture());
  if (is_new) bytes_ += entry->second->get_length();
  return entry->second;
}

void PatchCache::clear() {
  const std::lock_guard lock(mutex_);
  textures_.clear();
  bytes_ = 0;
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
