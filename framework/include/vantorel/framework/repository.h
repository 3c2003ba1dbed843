#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vantorel {

/// Tagged items by key, in the order in which they were added. A subclass fills it in its constructor; after
/// that any number of threads may read it.
template <class Item>
class Repository {
 public:
  /// Every key when `filter` is empty. Otherwise a key is listed once for each of the filter's tags that its
  /// item carries.
  std::vector<std::uint64_t> get_keys(const std::vector<int>& filter = {}) const {
    if (filter.empty()) return keys_;
    std::vector<std::uint64_t> matches;
    for (const std::uint64_t key : keys_) {
      const std::vector<int>& tags = entries_.at(key).tags;
      for (const int tag : filter) {
        if (std::ranges::find(tags, tag) != tags.end()) matches.push_back(key);
      }
    }
    return matches;
  }

  /// Empty for an unknown key.
  std::shared_ptr<const Item> find(std::uint64_t key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? nullptr : entry->second.item;
  }

 protected:
  void add(std::uint64_t key, Item item, std::vector<int> tags) {
    entries_[key] = {std::make_shared<const Item>(std::move(item)), std::move(tags)};
    keys_.push_back(key);
  }

 private:
  struct Entry {
    std::shared_ptr<const Item> item;
    std::vector<int> tags;
  };

  std::vector<std::uint64_t> keys_;
  std::map<std::uint64_t, Entry> entries_;
};

}  // namespace vantorel
