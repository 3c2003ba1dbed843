#include "panels/declaration.h"

namespace vantorel::ofx {
namespace {

class Declaration {
 public:
  Declaration(const OFX::PageParamDescriptor& page, const OFX::ImageEffectDescriptor& descriptor)
      : page_(page), descriptor_(descriptor) {}

  void define(const Control& control, const Group& group) {
    group_ = define_labelled<OFX::GroupParamDescriptor>(control);
    if (group.open) group_->setOpen(*group.open);
  }

  void define(const Control& control, const Slider& slider) const {
    const auto param =
        define_ranged<OFX::DoubleParamDescriptor, double>(control, *slider.value, slider.min, slider.max);
    param.setIncrement(slider.increment);
    param.setDoubleType(OFX::eDoubleTypeScale);
  }

  template <class Field>
  void define(const Control& control, const Integer<Field>& integer) const {
    define_ranged<OFX::IntParamDescriptor>(control, static_cast<int>(*integer.value), integer.min,
                                           integer.max);
  }

  void define(const Control& control, const Counter&) const {
    define_value<OFX::IntParamDescriptor>(control, 0);
  }

  void define(const Control& control, const Text&) const {
    define_still<OFX::StringParamDescriptor>(control, std::string()).setIsPersistent(true);
  }

  void define(const Control& control, const Point& point) const {
    const auto param = define_ranged<OFX::Double2DParamDescriptor, OfxPointD>(
        control, {point.value->x, point.value->y}, {point.min, point.min}, {point.max, point.max});
    param.setIncrement(point.increment);
    if (param.hasHostOverlayHandle()) param.setUseHostOverlayHandle(true);
  }

  void define(const Control& control, const Toggle& toggle) const {
    define_still<OFX::BooleanParamDescriptor>(control, toggle.starts_on || *toggle.value);
  }

  void define(const Control& control, const Choice& choice) const {
    const auto param = define_still<OFX::ChoiceParamDescriptor>(control, 0);
    for (std::size_t i = 0; i < choice.options.size(); ++i)
      param.appendOption(choice.options[i], choice.option_hints.empty() ? "" : choice.option_hints[i]);
  }

  void define(const Control& control, const Selector& selector) const {
    define(control, Choice{.options = selector.options});
  }

  void define(const Control& control, const Button&) const {
    define_on_page<OFX::PushButtonParamDescriptor>(control);
  }

 private:
  template <class Descriptor>
  Descriptor define_labelled(const Control& control) const {
    auto param = descriptor_.defineParam<Descriptor>(control.name);
    const Labels& labels = control.labels;
    if (!labels.short_label.empty()) {
      param.setLabels(labels.label, labels.short_label, labels.long_label);
    } else if (!labels.label.empty()) {
      param.setLabel(labels.label);
    }
    if (!control.hint.empty()) param.setHint(control.hint);
    param.setIsSecret(control.is(trait::hidden));
    param.setEnabled(!control.is(trait::greyed_out));
    return param;
  }

  template <class Descriptor>
  Descriptor define_on_page(const Control& control) const {
    auto param = define_labelled<Descriptor>(control);
    if (group_) param.setParent(*group_);
    page_.addChild(param);
    return param;
  }

  template <class Descriptor, class Value>
  Descriptor define_value(const Control& control, const Value& initial) const {
    auto param = define_on_page<Descriptor>(control);
    param.setDefault(initial);
    param.setEvaluateOnChange(!control.is(trait::causes_no_render));
    if (control.is(trait::never_animated)) param.setAnimates(false);
    return param;
  }

  template <class Descriptor, class Value>
  Descriptor define_still(const Control& control, const Value& initial) const {
    auto param = define_value<Descriptor>(control, initial);
    if (!control.is(trait::may_animate)) param.setAnimates(false);
    return param;
  }

  template <class Descriptor, class Value>
  Descriptor define_ranged(const Control& control, Value initial, Value min, Value max) const {
    auto param = define_value<Descriptor>(control, initial);
    param.setRange(min, max);
    param.setDisplayRange(min, max);
    return param;
  }

  const OFX::PageParamDescriptor& page_;
  const OFX::ImageEffectDescriptor& descriptor_;
  std::optional<OFX::GroupParamDescriptor> group_;
};

}  // namespace

void declare(const Controls& controls, const OFX::PageParamDescriptor& page,
             const OFX::ImageEffectDescriptor& descriptor) {
  Declaration declaration(page, descriptor);
  for (const Control& control : controls) {
    if (control.is(trait::omitted)) continue;
    std::visit([&](const auto& kind) { declaration.define(control, kind); }, control.kind);
  }
}

}  // namespace vantorel::ofx
