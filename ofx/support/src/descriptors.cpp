/*
 * Passes a plug-in's description on to the host, translating enumerators into the host's strings.
 * The descriptors write straight into the host's property sets, so a call takes effect at once and
 * its order relative to others can matter. Clips and parameters are first defined through a suite,
 * which answers with the property set that their descriptor then fills.
 */
#include "spellings.h"
#include "suites.h"
#include "vantorel/ofx/support/effect_descriptor.h"
#include "vantorel/ofx/support/exceptions.h"

namespace OFX {

void ParamDescriptor::setParent(const GroupParamDescriptor& group) const {
  properties().set(prop::parent, group.getName());
}

// Also adds a line about the option to the parameter's hint. With the hint "Method", the options
// "Fast" (hint "quick") and "Best" (hint "slow") give "Method", an empty line, "Fast: quick" and
// "Best: slow". Set the parameter's own hint first, as the lines are added to what is there.
void ChoiceParamDescriptor::appendOption(const std::string& label, const std::string& hint) const {
  properties().append(prop::choice_option, label);
  if (hint.empty()) return;
  auto lines = properties().get<std::string>(prop::hint);
  // The dimension already counts the option just appended, so 1 means the first option.
  if (!lines.empty()) lines += properties().getDimension(prop::choice_option) == 1 ? "\n\n" : "\n";
  setHint(lines + label + ": " + hint);
}

void DoubleParamDescriptor::setDoubleType(DoubleTypeEnum double_type) const {
  properties().set(prop::double_type, double_type_names[double_type]);
}

void ClipDescriptor::addSupportedComponent(PixelComponentEnum components) const {
  properties_.append(prop::supported_components, component_names[components]);
}

ImageEffectDescriptor::ImageEffectDescriptor(OfxImageEffectHandle handle)
    : handle_(handle), properties_(properties_of(handle)) {}

void ImageEffectDescriptor::setVersion(int major, int minor, int micro, int build,
                                       const std::string& label) const {
  int index = 0;
  // The four numbers go to indices 0 to 3 of one property. A host that lacks it is still described
  // to.
  for (const int number : {major, minor, micro, build})
    properties_.setOptional(prop::version, number, index++);
  properties_.setOptional(prop::version_label, label);
}

// Adds to a list, so call it once for each context.
void ImageEffectDescriptor::addSupportedContext(ContextEnum context) const {
  properties_.append(prop::supported_contexts, context_names[context]);
}

void ImageEffectDescriptor::addSupportedBitDepth(BitDepthEnum depth) const {
  properties_.append(prop::supported_depths, depth_names[depth]);
}

void ImageEffectDescriptor::setRenderThreadSafety(RenderSafetyEnum safety) const {
  properties_.set(prop::render_thread_safety, safety_names[safety]);
}

ClipDescriptor ImageEffectDescriptor::defineClip(const std::string& name) const {
  OfxPropertySetHandle clip = nullptr;
  throwSuiteStatusException(suites().effect->clipDefine(handle_, name.c_str(), &clip));
  return ClipDescriptor(PropertySet(clip));
}

PropertySet ImageEffectDescriptor::defineParamOfType(const char* type, const std::string& name) const {
  OfxPropertySetHandle param = nullptr;
  throwSuiteStatusException(suites().parameter->paramDefine(params_of(handle_), type, name.c_str(), &param));
  return PropertySet(param);
}

}  // namespace OFX
