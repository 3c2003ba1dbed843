/*
 * Gives plug-ins typed access to the properties behind a handle. The setters, getters, reset and
 * dimension go through serve to Properties, which does the locking and checks the rules, and the
 * getters add their own checks of index and type. Text is copied on the way in and lent on the way
 * out.
 */
#include <type_traits>

#include "protocol.h"
#include "vantorel/host/properties.h"

namespace vantorel::host {
namespace {

template <class T>
int set(Handle* handle, const char* name, int index, T value) {
  // A C string becomes a std::string in the element, so the property does not depend on the
  // plug-in's buffer.
  return serve<Properties>(handle,
                           [&](Properties& properties) { properties.write(name, index, Element(value)); });
}

template <class T>
int get(Handle* handle, const char* name, int index, T* result) {
  return serve<Properties>(handle, [&](const Properties& properties) {
    constexpr bool is_text = std::is_same_v<T, char*>;
    // This is a copy that dies with the call, which is why text goes out through lend and not as a
    // pointer into it.
    const std::vector<Element> values = properties.read(name);
    if (index < 0 || std::cmp_greater_equal(index, values.size()))
      throw Refusal{status::bad_index, std::string(name) + " was read out of range"};
    // Nothing is converted: an int property read through the double getter is refused.
    const auto* value = std::get_if<std::conditional_t<is_text, std::string, T>>(&values[index]);
    if (!value) throw Refusal{status::unknown, std::string(name) + " was read as the wrong type"};
    if constexpr (is_text) {
      *result = lend(*value);
    } else {
      *result = *value;
    }
  });
}

int reset(Handle* handle, const char* name) {
  return serve<Properties>(handle, [&](Properties& properties) { properties.reset(name); });
}

int dimension(Handle* handle, const char* name, int* count) {
  // A list that has not been written yet counts 0.
  return serve<Properties>(
      handle, [&](const Properties& properties) { *count = static_cast<int>(properties.read(name).size()); });
}

}  // namespace

const Slot* property_suite() {
  static const Slot none = slot(unserved);
  // The order is the contract with the plug-in: setters at 0 to 3 and getters at 8 to 11, each as
  // pointer, text, double, int, then reset at 16 and dimension at 17.
  static const Slot slots[] = {slot(set<void*>),
                               slot(set<const char*>),
                               slot(set<double>),
                               slot(set<int>),  // 0 to 3
                               none,
                               none,
                               none,
                               none,  // 4 to 7
                               slot(get<void*>),
                               slot(get<char*>),
                               slot(get<double>),
                               slot(get<int>),  // 8 to 11
                               none,
                               none,
                               none,
                               none,  // 12 to 15
                               slot(reset),
                               slot(dimension)};
  return slots;
}

}  // namespace vantorel::host
