#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vantorel/host/instance.h"

namespace vantorel::host {

/// Throws `std::invalid_argument` unless the whole text is a number.
template <class Number>
Number parse_number(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument('"' + std::string(text) + "\" is not a valid number");
  return number;
}

/// Reads a value in the form that `list_parameters` shows. A choice takes an option's index too.
Value parse_value(const Parameter& parameter, const std::string& text);

/// A line for each parameter, with its value and what it can be set to.
std::string list_parameters(const Instance& instance);

}  // namespace vantorel::host
