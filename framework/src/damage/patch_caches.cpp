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
    Held held = find(key);
    if (!held.texture) held = decode(key, queue, patch);
    // Whoever holds a texture whose upload may still be under way on another queue waits for it on the
    // device, however it got it: by a lookup, or in place of its own decode, which another queue's beat to
    // the cache.
    backend::wait_on_device(queue, held.upload);
    return held.texture;
  } catch (const std::runtime_error& error) {
    log_exception(error.what());
  } catch (...) {
    log_exception("unknown error");
  }
  return nullptr;
}

backend::QueueMark PatchCache::Entry::pending_upload() {
  // Once the upload is done, no queue need wait for it.
  if (backend::is_done(upload)) upload.reset();
  return upload;
}

PatchCache::Held PatchCache::find(const Key& key) {
  const std::lock_guard lock(mutex_);
  const auto found = textures_.find(key);
  if (found == textures_.end()) return {};
  return {found->second.texture, found->second.pending_upload()};
}

PatchCache::Held PatchCache::decode(const Key& key, CommandQueue queue, const states::PatchImage& patch) {
  // Decoded outside the lock, so that other frames do not wait for it.
  TextureInput input(queue);
  const Error error = input.load(patch.data);
  if (error) {
    log_message(" **** patch_cache PATCH cache error: image buffer is not VALID. message = %s",
                error.message().c_str());
    return {};
  }
  // Other queues of the context may draw with it as soon as it is in the cache.
  return insert(key, {input.get_texture(), backend::mark(queue)});
}

PatchCache::Held PatchCache::insert(const Key& key, Entry entry) {
  const std::uint64_t context = key.first;
  const std::vector<std::uint64_t> gone = gone_contexts();
  // These outlive the lock, as releasing a texture calls the driver: those of contexts that are let go of,
  // and `entry` itself when another thread's decode has beaten it to the cache.
  std::vector<Texture> dropped;
  Entry beaten;
  const std::lock_guard lock(mutex_);
  // The patches of a context that its host has destroyed can serve no queue again.
  for (const std::uint64_t known : gone) {
    if (const auto held = bytes_.find(known); held != bytes_.end() && known != context) drop(held, dropped);
  }
  if (const auto held = bytes_.find(context); held != bytes_.end() && held->second > most_bytes_per_context)
    drop(held, dropped);

  const auto [found, is_new] = textures_.try_emplace(key, std::move(entry));
  if (!is_new) {
    beaten = std::move(entry);
    return {found->second.texture, found->second.pending_upload()};
  }
  bytes_[context] += found->second.texture->get_length();
  // Its upload is queued on the queue that holds it, which runs in order.
  return {found->second.texture, nullptr};
}

std::vector<std::uint64_t> PatchCache::gone_contexts() {
  std::vector<std::uint64_t> contexts;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [context, bytes] : bytes_) contexts.push_back(context);
  }
  // Asked with the lock released, as the back end takes locks of its own.
  std::erase_if(contexts, [](std::uint64_t context) { return !backend::is_gone(context); });
  return contexts;
}

std::map<std::uint64_t, std::size_t>::iterator PatchCache::drop(
    std::map<std::uint64_t, std::size_t>::iterator context, std::vector<Texture>& dropped) {
  for (auto entry = textures_.begin(); entry != textures_.end();) {
    if (entry->first.first != context->first) {
      ++entry;
      continue;
    }
    dropped.push_back(std::move(entry->second.texture));
    entry = textures_.erase(entry);
  }
  return bytes_.erase(context);
}

void PatchCache::clear() {
  std::map<Key, Entry> dropped;  // Outlives the lock, as releasing a texture calls the driver.
  const std::lock_guard lock(mutex_);
  dropped.swap(textures_);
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
