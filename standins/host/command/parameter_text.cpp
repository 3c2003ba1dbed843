/*
 * Translates parameter values to text and back for the command line. For the listing, the
 * `text_of` overloads write each type of value and `show` picks one by what the variant holds. In
 * the other direction, `parse_value` chooses the reader by the parameter's kind, and text that
 * doesn't fit throws `std::invalid_argument`.
 */
#include "parameter_text.h"

#include <algorithm>
#include <array>

namespace vantorel::host {
namespace {

std::string text_of(bool value) { return value ? "true" : "false"; }
std::string text_of(int value) { return std::to_string(value); }
std::string text_of(const std::string& value) { return '"' + value + '"'; }

std::string text_of(double value) {
  // Rounds for display, so 1.0 / 3 shows as 0.333333 and doesn't read back as exactly the same
  // value.
  constexpr int digits = 6;
  std::array<char, 32> text{};
  return {
      text.data(),
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, digits).ptr};
}

std::string text_of(const Point& value) { return text_of(value.x) + ',' + text_of(value.y); }

std::string show(const Value& value) {
  // Each type that `Value` can hold needs a `text_of` overload, or this doesn't compile.
  return std::visit([](const auto& own) { return text_of(own); }, value);
}

std::string show_setting(const Instance& instance, const Parameter& parameter) {
  // Returns before a value is asked for, as a button has none to show.
  if (parameter.kind() == Kind::button) return " (button)";
  if (parameter.kind() == Kind::choice) {
    std::string options;
    for (const std::string& option : parameter.options()) options += (options.empty() ? "" : " | ") + option;
    return " = " + text_of(instance.chosen(parameter.name())) + " (" + options + ')';
  }
  std::string text = " = " + show(parameter.value_at(instance.cursor()));
  // The range is shown only where a minimum was defined.
  if (parameter.properties().has("OfxParamPropMin"))
    text += " (" + show(parameter.minimum()) + " to " + show(parameter.maximum()) + ')';
  return text;
}

bool parse_boolean(const std::string& text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw std::invalid_argument(text_of(text) + " is neither true nor false");
}

Point parse_point(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) throw std::invalid_argument("a point is written as X,Y");
  // No spaces are allowed: "1,2" is a point, but "1, 2" throws, because `parse_number` doesn't
  // skip blanks.
  return {parse_number<double>(text.substr(0, comma)), parse_number<double>(text.substr(comma + 1))};
}

Value parse_option(const Parameter& choice, const std::string& text) {
  const std::vector<std::string> options = choice.options();
  // Labels come before indices, so an option labelled "2" wins over the one at index 2. The result
  // holds a string for a label and an integer for an index.
  if (std::ranges::count(options, text) > 0) return text;
  for (int index = 0; index < std::ssize(options); ++index)
    if (text == text_of(index)) return index;
  throw std::invalid_argument(choice.name() + " has no option " + text_of(text));
}

}  // namespace

Value parse_value(const Parameter& parameter, const std::string& text) {
  switch (parameter.kind()) {
    case Kind::boolean:
      return parse_boolean(text);
    case Kind::integer:
      return parse_number<int>(text);
    case Kind::choice:
      return parse_option(parameter, text);
    case Kind::real:
      return parse_number<double>(text);
    case Kind::point:
      return parse_point(text);
    default:
      // Other kinds take the text unchanged.
      return text;
  }
}

std::string list_parameters(const Instance& instance) {
  std::string text;
  for (const Parameter& parameter : instance.parameters()) {
    if (parameter.kind() == Kind::page) continue;
    if (parameter.kind() == Kind::group) {
      // A group's label stands unindented as a heading, while parameters are indented by two
      // spaces.
      text += parameter.label();
    } else {
      text += "  " + parameter.name() + show_setting(instance, parameter) + ": " + parameter.label();
    }
    if (parameter.hidden()) text += " [hidden]";
    if (!parameter.enabled()) text += " [disabled]";
    text += '\n';
  }
  return text;
}

}  // namespace vantorel::host
