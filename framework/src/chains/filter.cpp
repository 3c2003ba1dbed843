/*
 * Runs an ordered list of kernels and nested filters from a source texture to a destination. Each
 * enabled item reads what the one before it wrote, either through two alternating scratch textures
 * or, with `emplace`, directly in the destination. Both ways return the texture that holds the
 * final picture, and `process` copies it over if that isn't the destination.
 */
#include "vantorel/framework/chains/filter.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <typeinfo>

#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

// An item holds either a kernel or a filter, depending on which `add` method made it.
void run(const Filter::Item& item, const Texture& source, const Texture& target) {
  if (item.kernel) {
    item.kernel->process(source, target);
  } else {
    item.filter->process(source, target, item.emplace);
  }
}

}  // namespace

Filter::Filter(LaunchContext context, std::string name)
    : context_(std::move(context)), name_(std::move(name)) {}

Filter& Filter::add(std::shared_ptr<Kernel> kernel, bool enabled) {
  items_.push_back({.kernel = std::move(kernel), .enabled = enabled});
  return *this;
}

Filter& Filter::add_filter(std::shared_ptr<Filter> filter, bool enabled, bool emplace) {
  items_.push_back({.filter = std::move(filter), .enabled = enabled, .emplace = emplace});
  return *this;
}

std::string Filter::get_name() const { return name_.empty() ? typeid(Filter).name() : name_; }

int Filter::index_of(const std::shared_ptr<Kernel>& kernel) const {
  // Nested filters have a null `kernel`, so without the check a null argument would match the
  // first of them.
  const auto item =
      std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return kernel && i.kernel == kernel; });
  return item == items_.end() ? -1 : static_cast<int>(item - items_.begin());
}

bool Filter::set_enable(int index, bool enabled) {
  if (index < 0 || index >= std::ssize(items_)) return false;
  items_[index].enabled = enabled;
  return true;
}

Filter& Filter::process(Texture source, Texture destination, bool emplace) {
  set_source(std::move(source));
  set_destination(std::move(destination));
  return process(emplace);
}

Filter& Filter::process(bool emplace) {
  // Without a source, or with neither destination nor items, there is quietly nothing to do. Items
  // without a destination are an error.
  if (!source_ || (!destination_ && items_.empty())) return *this;
  if (!destination_) throw std::runtime_error("Filter[" + get_name() + "] has no destination");
  const Texture result = emplace ? run_in_place() : run_through_scratch();
  // The result is still the source when no item is enabled, so a filter with everything switched
  // off copies the picture.
  if (result != destination_) PassKernel(context_).process(result, destination_);
  return *this;
}

Texture Filter::run_in_place() {
  Texture current = source_;
  for (const Item& item : items_) {
    if (!item.enabled) continue;
    // From the second enabled item on, source and target are the same texture, so items must be
    // able to work in place.
    run(item, current, destination_);
    current = destination_;
  }
  return current;
}

Texture Filter::run_through_scratch() {
  constexpr std::array roles{"ping", "pong"};
  std::array<Texture, roles.size()> scratch;
  Texture current = source_;
  std::size_t done = 0;
  for (const Item& item : items_) {
    if (!item.enabled) continue;
    Texture target = destination_;
    // Writing straight to the destination needs matching descriptors and every item enabled, as
    // `done` counts enabled items only. With two of three enabled it gets no further than 1 here,
    // 1 + 1 is not 3, and both results go to scratch.
    if (done + 1 != items_.size() || source_->get_desc() != destination_->get_desc()) {
      const std::size_t turn = done % scratch.size();
      // Created on first use, so a single step allocates one texture at most.
      if (!scratch[turn]) scratch[turn] = make_scratch(roles[turn]);
      target = scratch[turn];
    }
    run(item, current, target);
    current = target;
    ++done;
  }
  return current;
}

// A small source is processed at its own size and enlarged last.
Texture Filter::make_scratch(const char* role) const {
  TextureDesc desc =
      (source_->get_length() < destination_->get_length() ? source_ : destination_)->get_desc();
  desc.label = "Filter[" + get_name() + "] " + role + " texture";
  desc.mem_flags = TextureDesc::device_only;
  return vantorel::make_scratch(context_.queue, desc);
}

}  // namespace vantorel
