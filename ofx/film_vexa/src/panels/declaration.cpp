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
    const auto param = define_value<OFX::DoubleParamDescriptor>(control, *slider.value);
    param.setRange(slider.min, slider.max);
    param.setDisplayRange(slider.min, slider.max);
    param.setIncrement(slider.increment);
    param.setDoubleType(OFX::eDoubleTypeScale);
  }

  void define(const Control& control, const Toggle& toggle) const {
    define_value<OFX::BooleanParamDescriptor>(control, toggle.starts_on || *toggle.value).setAnimates(false);
  }

  void define(const Control& control, const Choice& choice) const {
    const auto param = define_value<OFX::ChoiceParamDescriptor>(control, 0);
    param.setAnimates(false);
    for (const std::string& option : choice.options)
      param.appendOption(option, choice.options_in_hint ? option : "");
  }

  void define(const Control& control, const Button&) const {
    define_on_page<OFX::PushButtonParamDescriptor>(control);
  }

 private:
  template <class Descriptor>
  Descriptor define_labelled(const Control& control) const {
    auto param = descriptor_.defineParam<Descriptor>(control.name);
    param.setLabels(control.labels.label, control.labels.short_label, control.labels.long_label);
    if (!control.hint.empty()) param.setHint(control.hint);
    if (control.is(trait::hidden)) param.setIsSecret(true);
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
    param.setEvaluateOnChange(true);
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
    std::visit([&](const auto& kind) { declaration.define(control, kind); }, control.kind);
  }
}

}  // namespace vantorel::ofx
