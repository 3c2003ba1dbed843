#include "vantorel/ofx/support/image_effect.h"

#include "spellings.h"
#include "suites.h"

namespace OFX {

ImageEffect::ImageEffect(OfxImageEffectHandle handle) : handle_(handle), params_(params_of(handle)) {}

Clip ImageEffect::fetchClip(const std::string& name) const {
  OfxImageClipHandle clip = nullptr;
  OfxPropertySetHandle properties = nullptr;
  throwSuiteStatusException(suites().effect->clipGetHandle(handle_, name.c_str(), &clip, &properties));
  return {clip, PropertySet(properties)};
}

void ImageEffect::sendMessage(Message::MessageTypeEnum type, const std::string& id,
                              const std::string& text) const noexcept {
  // Paths and error texts contain percent signs, so the text must never be the format.
  suites().message->message(handle_, message_names.names[type], id.c_str(), "%s", text.c_str());
}

std::optional<ImageEffect::Found> ImageEffect::lookUp(const std::string& name) const {
  OfxParamHandle param = nullptr;
  OfxPropertySetHandle properties = nullptr;
  if (suites().parameter->paramGetHandle(params_, name.c_str(), &param, &properties) != kOfxStatOK || !param)
    return std::nullopt;
  return Found{param, PropertySet(properties)};
}

void ImageEffect::requireType(const PropertySet& properties, const char* type) {
  // Read as the wrong type, a parameter would have the host write past our variables.
  if (properties.get<std::string>(prop::param_type) != type) throw Exception::Suite(kOfxStatErrBadHandle);
}

}  // namespace OFX
