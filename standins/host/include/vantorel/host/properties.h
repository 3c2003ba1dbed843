#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "vantorel/host/journal.h"

namespace vantorel::host {

using Element = std::variant<int, double, std::string, void*>;

struct Property {
  enum Flag : unsigned {
    writable = 1,    ///< On a descriptor.
    live = 2,        ///< Writable on an instance.
    optional = 4,    ///< Missing from an old host.
    list = 8,        ///< Starts empty and grows at its end.
    idle_only = 16,  ///< Not to be written during a render.
    refused = 32,    ///< Writes fail, through no fault of the plug-in.
    missing = 64,    ///< So do reads.
  };

  unsigned flags = 0;
  std::vector<Element> initial;  ///< Gives the type and the dimension; for a list, only the type.
  std::vector<Element> allowed;  ///< Empty when any value will do.
  std::vector<Element> values;
};

using PropertyTable = std::map<std::string, Property>;

/// A property set that knows the names, types and dimensions of its kind, and accepts nothing else.
class Properties : public Handle {
 public:
  Properties(Journal& journal, PropertyTable table) : Handle(journal), table_(std::move(table)) {}

  bool has(const std::string& name) const;
  /// `T` is `int`, `double`, `std::string` or `void*`. Both throw for a wrong name or type.
  template <class T>
  T get(const std::string& name, std::size_t index = 0) const {
    return std::get<T>(elements(name).at(index));
  }
  template <class T>
  std::vector<T> all(const std::string& name) const {
    std::vector<T> result;
    for (const Element& element : elements(name)) result.push_back(std::get<T>(element));
    return result;
  }
  std::vector<Element> elements(const std::string& name) const;
  PropertyTable table() const;

  /// The host's own write, which nothing forbids.
  void assign(const std::string& name, std::vector<Element> values);
  /// Ends the plug-in's access.
  void expire();

  /// The plug-in's accesses, which throw a `Refusal`.
  std::vector<Element> read(const std::string& name) const;
  void write(const std::string& name, int index, const Element& value);
  void reset(const std::string& name);

 private:
  void require_known(const std::string& name) const;
  Property& require_writable(const std::string& name);

  mutable std::mutex mutex_;
  PropertyTable table_;
  bool expired_ = false;
};

}  // namespace vantorel::host
