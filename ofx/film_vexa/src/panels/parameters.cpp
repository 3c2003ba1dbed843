#include "panels/parameters.h"

namespace vantorel::ofx {
namespace {

template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace

template <class Param>
void Parameters::fetch_as(const std::string& name, const OFX::ImageEffect& effect) {
  if (std::optional<Param> param = effect.findParam<Param>(name)) params_.emplace(name, std::move(*param));
}

void Parameters::fetch(const Control& control, const OFX::ImageEffect& effect) {
  std::visit(Overloaded{[&](const Slider&) { fetch_as<OFX::DoubleParam>(control.name, effect); },
                        [&](const Toggle&) { fetch_as<OFX::BooleanParam>(control.name, effect); },
                        [&](const Choice&) { fetch_as<OFX::ChoiceParam>(control.name, effect); },
                        [](const auto&) {}},
             control.kind);
}

void Parameters::read(const Control& control, OfxTime time) {
  if (!params_.contains(control.name)) return;
  const auto read_slider = [&](const Slider& slider) {
    *slider.value = static_cast<float>(find<OFX::DoubleParam>(control.name)->getValueAtTime(time));
  };
  const auto read_toggle = [&](const Toggle& toggle) {
    *toggle.value = find<OFX::BooleanParam>(control.name)->getValueAtTime(time);
  };
  const auto read_choice = [&](const Choice& choice) {
    // A project can hold any number here.
    const int position = find<OFX::ChoiceParam>(control.name)->getValueAtTime(time);
    *choice.value = position >= 0 && position < std::ssize(choice.options) ? position : 0;
  };
  std::visit(Overloaded{read_slider, read_toggle, read_choice, [](const auto&) {}}, control.kind);
}

}  // namespace vantorel::ofx
