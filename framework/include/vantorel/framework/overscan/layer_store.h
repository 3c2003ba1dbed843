#pragma once

#include <algorithm>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "vantorel/gpu/backend.h"

namespace vantorel {

/// How much device memory a `LayerStore` holds on to. Within each limit the latest layers stay.
struct LayerLimits {
  std::size_t spare_bytes = 0;  ///< Up to here any layer stays.
  /// The layers of this many recipes, each probably in use by an instance, stay up to `most_bytes`.
  std::size_t live_recipes = 0;
  std::size_t most_bytes = 0;
};

/// Layers by their whole request: how they are prepared, from which variant, and for which queue. Safe to use
/// from any thread.
///
/// Playing needs every variant of a few recipes, whereas dragging a slider leaves one layer each of very
/// many. A single budget would have to be large for the first, and the second would fill it with waste.
template <class Recipe, class Layer>
class LayerStore {
 public:
  struct Key {
    Recipe recipe;
    std::size_t variant = 0;
    backend::QueueKey queue;

    bool operator==(const Key&) const = default;
  };

  explicit LayerStore(LayerLimits limits) : limits_(limits) {}

  std::shared_ptr<const Layer> find(const Key& key) {
    const std::lock_guard lock(mutex_);
    const auto entry = std::ranges::find(entries_, key, &Entry::key);
    if (entry == entries_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, entry);
    return entry->layer;
  }

  void insert(const Key& key, std::shared_ptr<const Layer> layer, std::size_t bytes) {
    std::list<Entry> dropped;  // Outlives the lock, as releasing a texture calls the driver.
    const std::lock_guard lock(mutex_);
    entries_.push_front({key, std::move(layer), bytes});

    std::vector<Recipe> live{key.recipe};
    std::size_t held = bytes;
    for (auto next = std::next(entries_.begin()); next != entries_.end();) {
      const auto entry = next++;
      const std::size_t limit = is_live(entry->key.recipe, live) ? limits_.most_bytes : limits_.spare_bytes;
      if (entry->key == key || held + entry->bytes > limit) {
        dropped.splice(dropped.end(), entries_, entry);
      } else {
        held += entry->bytes;
      }
    }
  }

  void clear() {
    std::list<Entry> dropped;
    const std::lock_guard lock(mutex_);
    dropped.swap(entries_);
  }

 private:
  struct Entry {
    Key key;
    std::shared_ptr<const Layer> layer;
    std::size_t bytes;
  };

  /// Adds the recipe to the live ones while there is room for it.
  bool is_live(const Recipe& recipe, std::vector<Recipe>& live) const {
    if (std::ranges::find(live, recipe) != live.end()) return true;
    if (live.size() >= limits_.live_recipes) return false;
    live.push_back(recipe);
    return true;
  }

  LayerLimits limits_;
  std::mutex mutex_;
  std::list<Entry> entries_;  ///< The one used last comes first.
};

}  // namespace vantorel
