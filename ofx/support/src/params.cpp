#include "vantorel/ofx/support/params.h"

#include <algorithm>
#include <type_traits>

#include "suites.h"
#include "vantorel/ofx/support/exceptions.h"

namespace OFX {
namespace {

// The suite's accessors are variadic, so this and `setValue` are all that keeps their arguments right.
template <class T, class Getter, class... Leading>
T read(Getter getter, Leading... leading) {
  if constexpr (std::is_same_v<T, OfxPointD>) {
    OfxPointD point{};
    throwSuiteStatusException(getter(leading..., &point.x, &point.y));
    return point;
  } else if constexpr (std::is_same_v<T, std::string>) {
    char* text = nullptr;
    throwSuiteStatusException(getter(leading..., &text));
    return text ? text : "";
  } else {
    std::conditional_t<std::is_same_v<T, double>, double, int> number = 0;
    throwSuiteStatusException(getter(leading..., &number));
    return static_cast<T>(number);
  }
}

}  // namespace

void Param::deleteAllKeys() const {
  // Hosts disagree on whether this is an error for a parameter that cannot have keys.
  suites().parameter->paramDeleteAllKeys(handle_);
}

template <class T>
T ValueParam<T>::getValue() const {
  return read<T>(suites().parameter->paramGetValue, handle());
}

template <class T>
T ValueParam<T>::getValueAtTime(OfxTime time) const {
  return read<T>(suites().parameter->paramGetValueAtTime, handle(), time);
}

template <class T>
void ValueParam<T>::setValue(const T& value) const {
  const auto setter = suites().parameter->paramSetValue;
  if constexpr (std::is_same_v<T, OfxPointD>) {
    throwSuiteStatusException(setter(handle(), value.x, value.y));
  } else if constexpr (std::is_same_v<T, std::string>) {
    throwSuiteStatusException(setter(handle(), value.c_str()));
  } else {
    throwSuiteStatusException(
        setter(handle(), value));  // A bool is promoted to the int that the host expects.
  }
}

template class ValueParam<bool>;
template class ValueParam<int>;
template class ValueParam<double>;
template class ValueParam<OfxPointD>;
template class ValueParam<std::string>;

int StringChoiceParam::getNOptions() {
  if (std::cmp_not_equal(choice().getNOptions(), values_.size())) resetOptions();
  return static_cast<int>(values_.size());
}

void StringChoiceParam::appendOption(const std::string& value, const std::string& label) {
  // Counting drops any options that only the host has, which would put labels and values out of step.
  choice().setOption(getNOptions(), label);
  values_.push_back(value);
}

void StringChoiceParam::resetOptions() {
  choice().resetOptions();
  values_.clear();
}

bool StringChoiceParam::hasOption(const std::string& value) const {
  return std::find(values_.begin(), values_.end(), value) != values_.end();
}

std::string StringChoiceParam::getValue() const {
  const int index = getIndex();
  return index >= 0 && std::cmp_less(index, values_.size()) ? values_[index] : std::string();
}

void StringChoiceParam::setValue(const std::string& value) const { choice().setValue(indexOf(value)); }

void StringChoiceParam::setDefault(const std::string& value) const { choice().setDefault(indexOf(value)); }

int StringChoiceParam::indexOf(const std::string& value) const {
  const auto found = std::find(values_.begin(), values_.end(), value);
  return found == values_.end() ? 0 : static_cast<int>(found - values_.begin());
}

}  // namespace OFX
