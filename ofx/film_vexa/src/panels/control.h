#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "vantorel/core/states/vignette.h"

// A panel lists each of its parameters once, as a row that points at its field in a `State`. The rows of the
// default state declare the parameters; the rows of an instance's state receive their values. A row without a
// field is left to its panel.
//
// Saved projects depend on each name, kind and range, and on the order of options.
namespace vantorel::ofx {

/// What is empty is left to the host.
struct Labels {
  Labels() = default;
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

template <class Field>
struct Integer {
  Field* value;
  int min, max;
};

/// An integer without a range, in which a panel keeps something with the project.
struct Counter {};
/// The same for a string.
struct Text {};

struct Point {
  VignettePosition::Coord* value;
  double min, max, increment;  ///< Of either coordinate.
};

struct Toggle {
  bool* value;
  bool starts_on = false;  ///< Even where the default state has it off.
};

/// A list that starts on its first option. The field receives the position.
struct Choice {
  int* value = nullptr;
  std::vector<std::string> options;
  std::vector<std::string> option_hints;  ///< One for each option, or none.
};

/// A list that the panel fills on each instance, with a string behind each option.
struct Selector {
  std::string* value = nullptr;
  std::vector<std::string> options;  ///< Those that are declared.
};

struct Button {};

using Traits = unsigned;
namespace trait {
constexpr Traits none = 0;

// How a row is declared. Numbers are animated as the host sees fit, and nothing else is.
constexpr Traits omitted = 1 << 0;  ///< The edition lacks it.
constexpr Traits hidden = 1 << 1;
constexpr Traits greyed_out = 1 << 2;
constexpr Traits causes_no_render = 1 << 3;
constexpr Traits never_animated = 1 << 4;
constexpr Traits may_animate = 1 << 5;

// How it is read. The usual row is read at the frame's time, and leaves its field alone when it is absent.
constexpr Traits ignored = 1 << 6;  ///< Declared, but treated as absent.
constexpr Traits read_at_cursor = 1 << 7;
constexpr Traits off_when_absent = 1 << 8;

// What other controls do to it.
constexpr Traits switches_effect = 1 << 9;  ///< "Disable All Tools" turns it off.
constexpr Traits needs_switch = 1 << 10;    ///< Greyed out while a preset panel's effect is off.
constexpr Traits ganged = 1 << 11;          ///< One of the sliders that its panel can move together.

// What a preset does to it.
constexpr Traits set_by_preset = 1 << 12;  ///< Its value, and from the default preset its default.
constexpr Traits keeps_default = 1 << 13;
constexpr Traits hidden_by_preset = 1 << 14;
constexpr Traits overruled_by_preset = 1 << 15;  ///< The field comes from the preset, not from the row.
/// A switch that a preset may lock but never move: the default preset gives its default, and the chosen one
/// decides whether the user may change it. Its value stays the user's, for when the panel is back on Custom.
constexpr Traits greyed_by_preset = 1 << 16;
constexpr Traits preset_controlled = set_by_preset | hidden_by_preset | overruled_by_preset;
constexpr Traits free_slider = set_by_preset;
}  // namespace trait

struct Control {
  std::string name;
  Labels labels;
  std::string hint;
  std::variant<Group, Slider, Integer<int>, Integer<float>, Counter, Text, Point, Toggle, Choice, Selector,
               Button>
      kind;
  Traits traits = trait::none;

  bool is(Traits all_of) const { return (traits & all_of) == all_of; }

  Control with(Traits more) && {
    traits |= more;
    return std::move(*this);
  }
};

using Controls = std::vector<Control>;

/// Gives each of the new rows the traits, on top of its own.
inline void append(Controls& controls, Controls more, Traits traits = trait::none) {
  for (Control& control : more) controls.push_back(std::move(control).with(traits));
}

inline Control group(std::string name, Labels labels, std::string hint, std::optional<bool> open = {}) {
  return {std::move(name), std::move(labels), std::move(hint), Group{open}};
}

/// Takes its range from the field, which is any record of `value`, `min` and `max`.
template <class Field>
Control slider(std::string name, Labels labels, std::string hint, Field& field, double increment = 1) {
  return {std::move(name), std::move(labels), std::move(hint),
          Slider{&field.value, field.min, field.max, increment}};
}

inline Control slider(std::string name, Labels labels, std::string hint, float& value, double min, double max,
                      double increment) {
  return {std::move(name), std::move(labels), std::move(hint), Slider{&value, min, max, increment}};
}

template <class Field>
Control integer(std::string name, Labels labels, std::string hint, Field& value, int min, int max) {
  return {std::move(name), std::move(labels), std::move(hint), Integer<Field>{&value, min, max}};
}

inline Control counter(std::string name, Labels labels, std::string hint = {}) {
  return {std::move(name), std::move(labels), std::move(hint), Counter{}, trait::hidden};
}

inline Control saved_text(std::string name, Labels labels = {}, std::string hint = {}) {
  return {std::move(name), std::move(labels), std::move(hint), Text{}, trait::hidden};
}

inline Control toggle(std::string name, Labels labels, bool& value, bool starts_on = false) {
  return {std::move(name), std::move(labels), {}, Toggle{&value, starts_on}};
}

inline Control effect_switch(std::string name, bool& enabled, bool starts_on = false,
                             Labels labels = "Enabled") {
  return toggle(std::move(name), std::move(labels), enabled, starts_on).with(trait::switches_effect);
}

/// Without `option_hints`, each option is its own hint.
inline Control choice(std::string name, Labels labels, std::string hint, int& position,
                      std::span<const char* const> options, std::span<const char* const> option_hints = {}) {
  if (option_hints.empty()) option_hints = options;
  return {std::move(name), std::move(labels), std::move(hint),
          Choice{&position, {options.begin(), options.end()}, {option_hints.begin(), option_hints.end()}}};
}

inline Control selector(std::string name, Labels labels, std::string hint, std::string* value = nullptr) {
  return {std::move(name), std::move(labels), std::move(hint), Selector{value}};
}

inline Control button(std::string name, Labels labels, std::string hint = {}) {
  return {std::move(name), std::move(labels), std::move(hint), Button{}};
}

/// Starts the profile fetcher. Its panel shows it while it has no profiles.
inline Control download_button(std::string name) {
  return button(std::move(name), "Download Profiles").with(trait::hidden);
}

}  // namespace vantorel::ofx
