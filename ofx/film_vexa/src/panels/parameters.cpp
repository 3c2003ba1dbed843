/*
 * Moves values between a panel's rows and the host's parameters. Binding tells at compile time
 * which parameter type belongs to a kind of row and how to convert its field. fetch() has to run
 * first, since it stores the parameters by name and the other methods look them up there. Where
 * one is missing they do nothing, except that read() may clear the field.
 */
#include "panels/parameters.h"

#include <algorithm>

namespace vantorel::ofx {
namespace {

/// For a kind of row: its parameter and, where it has a field, the conversions between the two.
template <class Kind>
struct Binding;

// For kinds without a field: fetch() needs just the parameter's type, and with_field() passes them
// over, so no conversions are called for.
template <class P>
struct Unbound {
  using Param = P;
};
template <>
struct Binding<Group> : Unbound<OFX::GroupParam> {};
template <>
struct Binding<Counter> : Unbound<OFX::IntParam> {};
template <>
struct Binding<Text> : Unbound<OFX::StringParam> {};
template <>
struct Binding<Button> : Unbound<OFX::PushButtonParam> {};

template <>
struct Binding<Slider> {
  using Param = OFX::DoubleParam;
  static double load(const Slider& row) { return *row.value; }
  static void store(const Slider& row, double value) { *row.value = static_cast<float>(value); }
};

template <class Field>
struct Binding<Integer<Field>> {
  using Param = OFX::IntParam;
  // A preset file can hold a real number that no integer can.
  static int load(const Integer<Field>& row) {
    // Clamped as a double before the cast, because casting a number beyond int's range is
    // undefined. With limits of 1 and 120, a field of 1e12 loads as 120, and 2.7 loads as 2.
    return static_cast<int>(std::clamp<double>(*row.value, row.min, row.max));
  }
  static void store(const Integer<Field>& row, int value) { *row.value = static_cast<Field>(value); }
};

template <>
struct Binding<Point> {
  using Param = OFX::Double2DParam;
  static OfxPointD load(const Point& row) { return {row.value->x, row.value->y}; }
  static void store(const Point& row, OfxPointD point) {
    *row.value = {static_cast<float>(point.x), static_cast<float>(point.y)};
  }
};

template <>
struct Binding<Toggle> {
  using Param = OFX::BooleanParam;
  static bool load(const Toggle& row) { return *row.value; }
  static void store(const Toggle& row, bool value) { *row.value = value; }
};

// Storing turns a position outside the options into 0: with three options, 2 stays 2, while 3 and
// -1 become 0.
template <>
struct Binding<Choice> {
  using Param = OFX::ChoiceParam;
  static int load(const Choice& row) { return *row.value; }
  // A project can hold any number here.
  static void store(const Choice& row, int position) {
    *row.value = position >= 0 && position < std::ssize(row.options) ? position : 0;
  }
};

template <>
struct Binding<Selector> {
  using Param = OFX::StringChoiceParam;
  static std::string load(const Selector& row) { return *row.value; }
  static void store(const Selector& row, std::string value) { *row.value = std::move(value); }
};

// Rows marked read_at_cursor, and parameter types that have no getValueAtTime(), give their
// current value whatever time is asked for.
template <class Param>
auto value_for(const Control& control, const Param& param, OfxTime time) {
  if constexpr (requires { param.getValueAtTime(time); }) {
    if (!control.is(trait::read_at_cursor)) return param.getValueAtTime(time);
  }
  return param.getValue();
}

}  // namespace

void Parameters::fetch(const Control& control, const OFX::ImageEffect& effect) {
  if (control.is(trait::omitted) || control.is(trait::ignored)) return;
  std::visit(
      [&]<class Kind>(const Kind&) {
        auto param = effect.findParam<typename Binding<Kind>::Param>(control.name);
        // emplace() leaves an existing entry alone, so fetching the same name again doesn't
        // replace the parameter.
        if (param) params_.emplace(control.name, std::move(*param));
      },
      control.kind);
}

const OFX::Param* Parameters::find_any(const std::string& name) const {
  const auto found = params_.find(name);
  if (found == params_.end()) return nullptr;
  // The pointer leads into the map's own entry, so it is valid for as long as that entry stays.
  return std::visit([](const OFX::Param& param) { return &param; }, found->second);
}

void Parameters::set_hidden(const std::string& name, bool hidden) const {
  if (const OFX::Param* param = find_any(name)) param->setIsSecret(hidden);
}

void Parameters::set_enabled(const std::string& name, bool enabled) const {
  if (const OFX::Param* param = find_any(name)) param->setEnabled(enabled);
}

void Parameters::delete_keys(const std::string& name) const {
  if (const OFX::Param* param = find_any(name)) param->deleteAllKeys();
}

template <class Use>
void Parameters::with_field(const Control& control, Use use) {
  std::visit(
      [&]<class Kind>(const Kind& kind) {
        // Kinds without a value drop out at compile time, and rows with a null field at run time.
        // `use` may therefore dereference kind.value, but has to test the parameter, which can be
        // null.
        if constexpr (requires { kind.value; }) {
          if (kind.value) use(kind, find<typename Binding<Kind>::Param>(control.name));
        }
      },
      control.kind);
}

// With no parameter the field keeps what it held, unless the row is marked off_when_absent: then
// it gets its type's empty value, which is false for a toggle.
void Parameters::read(const Control& control, OfxTime time) {
  with_field(control, [&]<class Kind>(const Kind& kind, const auto* param) {
    if (param) {
      Binding<Kind>::store(kind, value_for(control, *param, time));
    } else if (control.is(trait::off_when_absent)) {
      *kind.value = {};
    }
  });
}

void Parameters::write(const Control& control) {
  with_field(control, []<class Kind>(const Kind& kind, const auto* param) {
    if (param) param->setValue(Binding<Kind>::load(kind));
  });
}

void Parameters::write_default(const Control& control) {
  with_field(control, []<class Kind>(const Kind& kind, const auto* param) {
    if (param) param->setDefault(Binding<Kind>::load(kind));
  });
}

}  // namespace vantorel::ofx
