#include "vantorel/gpu/constant_tables.h"

#include <array>
#include <atomic>

#include "backend_interface.h"
#include "vantorel/gpu/resource_cache.h"

namespace vantorel {
namespace {

/// Enough for the tables of every stage of a few queues at once.
constexpr std::size_t cached_tables = 256;
constexpr std::size_t cached_pixels = 16;

using Bytes = std::vector<std::byte>;
using Colour = std::array<float, 4>;

struct Caches;
/// The caches while they exist: a device cache that is destroyed may come before their making or after their
/// end.
std::atomic<Caches*> live_caches = nullptr;

struct Caches {
  Caches() { live_caches = this; }
  Caches(const Caches&) = delete;
  Caches& operator=(const Caches&) = delete;
  ~Caches() { live_caches = nullptr; }

  ResourceCache<Bytes, MemoryHolder> tables{cached_tables};
  ResourceCache<Colour, TextureHolder> pixels{cached_pixels};
};

Caches& caches() {
  static Caches made;
  return made;
}

}  // namespace

Memory constant_table(CommandQueue queue, std::span<const std::byte> bytes) {
  return caches().tables.get(queue, Bytes(bytes.begin(), bytes.end()),
                             [&] { return MemoryHolder::Make(queue, bytes.data(), bytes.size()); });
}

Texture constant_pixel(CommandQueue queue, const Colour& colour) {
  return caches().pixels.get(queue, colour,
                             [&] { return TextureDesc{.width = 1, .height = 1}.make(queue, colour.data()); });
}

void impl::forget_constant_tables(const std::vector<CommandQueue>& queues) noexcept {
  try {
    if (Caches* const held = live_caches.load()) {
      held->tables.forget(queues);
      held->pixels.forget(queues);
    }
  } catch (...) {
  }
}

void impl::clear_constant_tables() noexcept {
  try {
    if (Caches* const held = live_caches.load()) {
      held->tables.clear();
      held->pixels.clear();
    }
  } catch (...) {
  }
}

}  // namespace vantorel
