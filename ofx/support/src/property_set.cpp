/*
 * Gives typed access to the host's property sets through the C property suite. `read` and `write`
 * choose the suite function from the C++ type and return the bare status. The public methods
 * differ in what they do with it: `get` and `set` throw on failure, while the optional forms carry
 * on. Nothing is cached, so each call goes to the host, and the suites must have been fetched
 * before the first one.
 */
#include "vantorel/ofx/support/property_set.h"

#include <type_traits>

#include "suites.h"
#include "vantorel/ofx/support/exceptions.h"
#include "vantorel/ofx/support/names.h"

namespace OFX {
namespace {

template <class T>
OfxStatus read(OfxPropertySetHandle set, const char* name, int index, T& value) {
  const OfxPropertySuiteV1& suite = *suites().property;
  if constexpr (std::is_same_v<T, std::string>) {
    char* text = nullptr;
    const OfxStatus status = suite.propGetString(set, name, index, &text);
    // The text belongs to the host, so it is copied at once. A null text leaves the value as the
    // caller initialised it.
    if (status == kOfxStatOK && text) value = text;
    return status;
  } else if constexpr (std::is_same_v<T, void*>) {
    return suite.propGetPointer(set, name, index, &value);
  } else if constexpr (std::is_same_v<T, double>) {
    return suite.propGetDouble(set, name, index, &value);
  } else {
    // Serves both `int` and `bool`, as the suite has no boolean: any number but 0 reads as true.
    int number = 0;
    const OfxStatus status = suite.propGetInt(set, name, index, &number);
    value = static_cast<T>(number);
    return status;
  }
}

template <class T>
OfxStatus write(OfxPropertySetHandle set, const char* name, int index, const T& value) {
  const OfxPropertySuiteV1& suite = *suites().property;
  if constexpr (std::is_same_v<T, std::string>) {
    return suite.propSetString(set, name, index, value.c_str());
  } else if constexpr (std::is_same_v<T, void*>) {
    return suite.propSetPointer(set, name, index, value);
  } else if constexpr (std::is_same_v<T, double>) {
    return suite.propSetDouble(set, name, index, value);
  } else if constexpr (std::is_same_v<T, OfxPointD>) {
    // A point takes two neighbouring numbers: at index 0, x goes to 0 and y to 1. If x is refused,
    // y is not tried. If only y is refused, x stays written.
    const OfxStatus status = write(set, name, index, value.x);
    return status == kOfxStatOK ? write(set, name, index + 1, value.y) : status;
  } else {
    return suite.propSetInt(set, name, index, static_cast<int>(value));
  }
}

}  // namespace

template <class T>
T PropertySet::get(const char* name, int index) const {
  // Initialised because a reply status does not throw, and the host may then have written nothing.
  T value{};
  throwSuiteStatusException(read(handle_, name, index, value));
  return value;
}

template <class T>
T PropertySet::getOptional(const char* name, int index) const {
  T value{};
  // Stricter than `get`: only `kOfxStatOK` counts, and whatever a failed read left in `value` is
  // dropped.
  return read(handle_, name, index, value) == kOfxStatOK ? value : T{};
}

OfxPointD PropertySet::getPoint(const char* name) const {
  // The braces fix the order of the reads, and either one can throw.
  return {get<double>(name, 0), get<double>(name, 1)};
}

OfxRectI PropertySet::getRect(const char* name) const {
  // The host's four numbers are in the order of the structure's fields: x1, y1, x2, y2.
  return {get<int>(name, 0), get<int>(name, 1), get<int>(name, 2), get<int>(name, 3)};
}

int PropertySet::getDimension(const char* name) const {
  int count = 0;
  throwSuiteStatusException(suites().property->propGetDimension(handle_, name, &count));
  return count;
}

template <class T>
void PropertySet::set(const char* name, const T& value, int index) const {
  throwSuiteStatusException(write(handle_, name, index, value));
}

template <class T>
void PropertySet::setOptional(const char* name, const T& value, int index) const {
  // The status is dropped on purpose, including that of a point of which only x was written.
  write(handle_, name, index, value);
}

// Writes at the index just past the end, which makes the list grow: with two entries present, the
// new one goes to index 2. The property must exist, or counting its entries throws.
void PropertySet::append(const char* name, const std::string& value) const {
  set(name, value, getDimension(name));
}

void PropertySet::reset(const char* name) const {
  throwSuiteStatusException(suites().property->propReset(handle_, name));
}

void PropertySet::setLabels(const std::string& label, const std::string& short_label,
                            const std::string& long_label) const {
  set(prop::label, label);
  // Only the plain label is required. A host without the other two still gets a usable name.
  setOptional(prop::short_label, short_label);
  setOptional(prop::long_label, long_label);
}

// The templates are defined in this source file, so the types that other files may use are
// instantiated here. Any other type compiles there but fails to link. `OfxPointD` appears only
// among the setters, since points are read with `getPoint`.
template bool PropertySet::get(const char*, int) const;
template int PropertySet::get(const char*, int) const;
template double PropertySet::get(const char*, int) const;
template std::string PropertySet::get(const char*, int) const;
template void* PropertySet::get(const char*, int) const;
template bool PropertySet::getOptional(const char*, int) const;
template int PropertySet::getOptional(const char*, int) const;
template double PropertySet::getOptional(const char*, int) const;
template std::string PropertySet::getOptional(const char*, int) const;
template void* PropertySet::getOptional(const char*, int) const;
template void PropertySet::set(const char*, const bool&, int) const;
template void PropertySet::set(const char*, const int&, int) const;
template void PropertySet::set(const char*, const double&, int) const;
template void PropertySet::set(const char*, const std::string&, int) const;
template void PropertySet::set(const char*, void* const&, int) const;
template void PropertySet::set(const char*, const OfxPointD&, int) const;
template void PropertySet::setOptional(const char*, const bool&, int) const;
template void PropertySet::setOptional(const char*, const int&, int) const;
template void PropertySet::setOptional(const char*, const double&, int) const;
template void PropertySet::setOptional(const char*, const std::string&, int) const;
template void PropertySet::setOptional(const char*, void* const&, int) const;
template void PropertySet::setOptional(const char*, const OfxPointD&, int) const;

}  // namespace OFX
