#pragma once

#include <string>

#include "vantorel/ofx/support/abi.h"

namespace OFX {

/// A view of one of the host's property sets. Names must be static strings, since a host may keep them.
/// `T` is `bool`, `int`, `double`, `std::string` or `void*`; the setters take an `OfxPointD` too.
class PropertySet {
 public:
  explicit PropertySet(OfxPropertySetHandle handle) : handle_(handle) {}

  OfxPropertySetHandle handle() const { return handle_; }

  template <class T>
  T get(const char* name, int index = 0) const;
  /// Gives zero, null or an empty text where the host lacks the property.
  template <class T>
  T getOptional(const char* name, int index = 0) const;
  OfxPointD getPoint(const char* name) const;
  OfxRectI getRect(const char* name) const;
  int getDimension(const char* name) const;

  template <class T>
  void set(const char* name, const T& value, int index = 0) const;
  /// Carries on where the host lacks the property or refuses the value.
  template <class T>
  void setOptional(const char* name, const T& value, int index = 0) const;
  /// Adds to a list of strings.
  void append(const char* name, const std::string& value) const;
  /// Restores the host's default, which empties a list.
  void reset(const char* name) const;

  /// The label comes first, because setting it may reset the other two.
  void setLabels(const std::string& label, const std::string& short_label,
                 const std::string& long_label) const;

 private:
  OfxPropertySetHandle handle_;
};

}  // namespace OFX
