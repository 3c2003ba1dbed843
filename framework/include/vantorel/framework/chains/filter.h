#pragma once

#include <string>
#include <vector>

#include "vantorel/gpu/kernel.h"

namespace vantorel {

/// Runs a list of kernels and other filters from a source texture into a destination texture.
class Filter {
 public:
  /// Holds a kernel or a filter, never both.
  struct Item {
    std::shared_ptr<Kernel> kernel;
    std::shared_ptr<Filter> filter;
    bool enabled = true;
    bool emplace = false;  ///< How the filter is run.
  };

  explicit Filter(LaunchContext context, std::string name = {});
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;
  virtual ~Filter() = default;

  Filter& add(std::shared_ptr<Kernel> kernel, bool enabled = true);
  Filter& add_filter(std::shared_ptr<Filter> filter, bool enabled, bool emplace);

  /// -1 when the kernel is not in the list.
  int index_of(const std::shared_ptr<Kernel>& kernel) const;
  /// False, and no change, when there is no such entry.
  bool set_enable(int index, bool enabled);
  bool set_enable(const std::shared_ptr<Kernel>& kernel, bool enabled) {
    return set_enable(index_of(kernel), enabled);
  }

  /// With `emplace`, every entry writes the destination and all but the first read it too. Without, the
  /// picture passes through scratch textures. The source is never written, and without one nothing runs.
  Filter& process(bool emplace = false);
  Filter& process(Texture source, Texture destination, bool emplace = false);

  const Texture& get_source() const { return source_; }
  const Texture& get_destination() const { return destination_; }
  virtual void set_source(Texture source) { source_ = std::move(source); }
  void set_destination(Texture destination) { destination_ = std::move(destination); }

  /// Without a name of its own, a filter goes by the name of the class `Filter`, whatever its own class, as
  /// the run-time type information spells it.
  std::string get_name() const;
  const std::vector<Item>& items() const { return items_; }
  const LaunchContext& context() const { return context_; }
  CommandQueue get_command_queue() const { return context_.queue; }

 private:
  /// Both return the texture that holds the result.
  Texture run_in_place();
  Texture run_through_scratch();
  Texture make_scratch(const char* role) const;

  LaunchContext context_;
  std::string name_;
  std::vector<Item> items_;
  Texture source_;
  Texture destination_;
};

}  // namespace vantorel
