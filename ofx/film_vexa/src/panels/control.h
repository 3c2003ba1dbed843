#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "vantorel/core/states/values.h"

// A panel lists each of its parameters once, as a row that points at its field in a `State`. The rows of the
// default state declare the parameters; the rows of an instance's state receive their values.
//
// Saved projects depend on each name, kind and range, and on the order of options.
namespace vantorel::ofx {

struct Labels {
  Labels(const char* text) : Labels(std::string(text)) {}
  Labels(const std::string& text) : label(text), short_label(text), long_label(text) {}
  Labels(std::string usual, std::string brief, std::string full)
      : label(std::move(usual)), short_label(std::move(brief)), long_label(std::move(full)) {}

  std::string label, short_label, long_label;
};

/// Holds the rows that follow it, up to the next group.
struct Group {
  std::optional<bool> open;  ///< Left to the host when not given.
};

struct Slider {
  float* value;
  double min, max, increment;
};

struct Toggle {
  bool* value;
  bool starts_on = false;  ///< Even where the default state has it off.
};

/// A fixed list, which starts on its first option. The field receives the position.
struct Choice {
  int* value = nullptr;
  std::vector<std::string> options;
  bool options_in_hint = false;
};

struct Button {};

using Traits = unsigned;
namespace trait {
constexpr Traits none = 0;
constexpr Traits hidden = 1 << 0;
constexpr Traits switches_effect = 1 << 1;  ///< "Disable All Tools" turns it off.
}  // namespace trait

struct Control {
  std::string name;
  Labels labels;
  std::string hint;
  std::variant<Group, Slider, Toggle, Choice, Button> kind;
  Traits traits = trait::none;

  bool is(Traits any_of) const { return (traits & any_of) != 0; }
};

using Controls = std::vector<Control>;

inline Control group(std::string name, Labels labels, std::string hint, std::optional<bool> open = {}) {
  return {std::move(name), std::move(labels), std::move(hint), Group{open}};
}

/// Takes its range from the field, which is any record of `value`, `min` and `max`.
template <class Field>
Control slider(std::string name, Labels labels, std::string hint, Field& field, double increment = 1) {
  return {std::move(name), std::move(labels), std::move(hint),
          Slider{&field.value, field.min, field.max, increment}};
}

inline Control effect_switch(std::string name, bool& enabled, bool starts_on = false,
                             Labels labels = "Enabled") {
  return {std::move(name), std::move(labels), {}, Toggle{&enabled, starts_on}, trait::switches_effect};
}

inline Control choice(std::string name, Labels labels, std::string hint, int& position,
                      std::span<const char* const> options) {
  return {std::move(name), std::move(labels), std::move(hint),
          Choice{&position, {options.begin(), options.end()}, true}};
}

inline Control button(std::string name, Labels labels, std::string hint = {}) {
  return {std::move(name), std::move(labels), std::move(hint), Button{}};
}

}  // namespace vantorel::ofx
