#pragma once

#include <optional>
#include <string>

#include "vantorel/ofx/support/clip.h"
#include "vantorel/ofx/support/exceptions.h"
#include "vantorel/ofx/support/params.h"

namespace OFX {

struct RenderArguments {
  OfxTime time = 0;
  OfxPointD renderScale{};
  OfxRectI renderWindow{};
  void* openCLCommandQueue = nullptr;  ///< Null unless the host enabled OpenCL for this frame.
  void* cudaStream = nullptr;          ///< Null unless the host enabled CUDA for this frame.
};

struct InstanceChangedArgs {
  InstanceChangeReason reason = eChangePluginEdit;
  OfxTime time = 0;
  OfxPointD renderScale{};
};

/// One use of the effect in the host. An exception from an action becomes that action's failure status.
class ImageEffect {
 public:
  explicit ImageEffect(OfxImageEffectHandle handle);
  ImageEffect(const ImageEffect&) = delete;
  ImageEffect& operator=(const ImageEffect&) = delete;
  virtual ~ImageEffect() = default;

  virtual void render(const RenderArguments& args) = 0;
  /// Can overlap a render on another thread, and is re-entered when it sets a value. Changes made by the
  /// constructor never arrive here.
  virtual void changedParam(const InstanceChangedArgs& args, const std::string& name) = 0;
  /// The host wants back whatever memory the instance can spare.
  virtual void purgeCaches() {}

  Clip fetchClip(const std::string& name) const;

  /// Nothing when there is no such parameter. Throws when it is of another type.
  template <class P>
  std::optional<P> findParam(const std::string& name) const {
    const std::optional<Found> found = lookUp(name);
    if (!found) return std::nullopt;
    requireType(found->properties, P::type);
    return P(name, found->properties, found->handle);
  }
  /// Throws when there is no such parameter.
  template <class P>
  P fetchParam(const std::string& name) const {
    std::optional<P> param = findParam<P>(name);
    if (!param) throw Exception::Suite(kOfxStatErrUnknown);
    return std::move(*param);
  }

  /// Shows the text to the user as it stands.
  void sendMessage(Message::MessageTypeEnum type, const std::string& id,
                   const std::string& text) const noexcept;

 private:
  struct Found {
    OfxParamHandle handle;
    PropertySet properties;
  };

  std::optional<Found> lookUp(const std::string& name) const;
  static void requireType(const PropertySet& properties, const char* type);

  OfxImageEffectHandle handle_;
  OfxParamSetHandle params_;
};

}  // namespace OFX
