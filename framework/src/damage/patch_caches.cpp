#include "vantorel/framework/damage/patch_caches.h"

#include <cmath>
#include <stdexcept>

#include "vantorel/core/log.h"
#include "vantorel/gpu/texture_input.h"

namespace vantorel {
namespace {

/// Room for every patch of every damage type (about 640 MB as float pixels) in one context. Every queue of
/// the context shares them, so two frames in flight never push out each other's patches, and each context is
/// bounded on its own, so a busy device never empties the patches of another.
constexpr std::size_t most_bytes_per_context = std::size_t{768} << 20;

void log_exception(const char* text) { log_message(" **** patch_cache PATCH cache exception: %s", text); }

}  // namespace

PatchCache& PatchCache::instance() {
  static PatchCache cache;
  return cache;
}

Texture PatchCache::get(CommandQueue queue, const states::PatchImage& patch) {
  if (patch.data.empty()) return nullptr;
  try {
    const Key key{backend::key_of(queue).context, patch.data.data()};
    if (Texture known = find(key, queue)) return known;

    // Decoded outside the lock, so that other frames do not wait for it.
    TextureInput input(queue);
    const Error error = input.load(patch.data);
    if (!error) {
      // Other queues of the context may draw with it as soon as it is in the cache, and they wait on the
      // device for an upload that may still be under way on this one.
      return insert(key, {input.get_texture(), backend::mark(queue)});
    }
    log_message(" **** patch_cache PATCH cache error: image buffer is not VALID. message = %s",
                error.message().c_str());
  } catch (const std::runtime_error& error) {
    log_exception(error.what());
  } catch (...) {
    log_exception("unknown error");
  }
  return nullptr;
}

Texture PatchCache::find(const Key& key, CommandQueue queue) {
  backend::QueueMark upload;
  Texture texture;
  {
    const std::lock_guard lock(mutex_);
    const auto found = textures_.find(key);
    if (found == textures_.end()) return nullptr;
    texture = found->second.texture;
    // Once the upload is done, no queue need wait for it.
    if (backend::is_done(found->second.upload)) found->second.upload.reset();
    upload = found->second.upload;
  }
  backend::wait_on_device(queue, upload);
  return texture;
}

Texture PatchCache::insert(const Key& key, Entry entry) {
  const std::lock_guard lock(mutex_);
  const std::uint64_t context = key.first;
  std::size_t& bytes = bytes_[context];
  if (bytes > most_bytes_per_context) {
    std::erase_if(textures_, [&](const auto& known) { return known.first.first == context; });
    bytes = 0;
  }
  const auto [found, is_new] = textures_.emplace(key, std::move(entry));
  if (is_new) bytes += found->second.texture->get_length();
  return found->second.texture;
}

void PatchCache::clear() {
  const std::lock_guard lock(mutex_);
  textures_.clear();
  bytes_.clear();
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
