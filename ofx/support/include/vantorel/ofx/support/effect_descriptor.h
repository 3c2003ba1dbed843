/*
 * Describes the effect by writing into property sets that the host keeps. The effect's own setters
 * each fill in one trait, while `defineClip` and `defineParam` create an object in the host and
 * return a view through which it is described further. The methods are const because they change
 * the host's records, not the view.
 */
#pragma once

#include <string>

#include "vantorel/ofx/support/param_descriptors.h"

namespace OFX {

// Temporal access and tiles have the same property names here as on the effect, but these setters
// write to the clip's own set. Setting one does not set the other.
class ClipDescriptor {
 public:
  explicit ClipDescriptor(PropertySet properties) : properties_(properties) {}

  void addSupportedComponent(PixelComponentEnum components) const;
  void setTemporalClipAccess(bool on) const { properties_.set(prop::temporal_clip_access, on); }
  void setSupportsTiles(bool on) const { properties_.set(prop::tiles, on); }
  void setIsMask(bool on) const { properties_.set(prop::is_mask, on); }

 private:
  PropertySet properties_;
};

/// What the plug-in tells the host about the effect, its clips and its parameters.
class ImageEffectDescriptor {
 public:
  explicit ImageEffectDescriptor(OfxImageEffectHandle handle);

  void setLabels(const std::string& label, const std::string& short_label,
                 const std::string& long_label) const {
    properties_.setLabels(label, short_label, long_label);
  }
  void setVersion(int major, int minor, int micro, int build, const std::string& label) const;
  void setPluginGrouping(const std::string& group) const { properties_.set(prop::grouping, group); }
  void setPluginDescription(const std::string& text) const {
    properties_.setOptional(prop::description, text);
  }
  void addSupportedContext(ContextEnum context) const;
  void addSupportedBitDepth(BitDepthEnum depth) const;
  void setSingleInstance(bool on) const { properties_.set(prop::single_instance, on); }
  void setHostFrameThreading(bool on) const { properties_.set(prop::host_frame_threading, on); }
  void setTemporalClipAccess(bool on) const { properties_.set(prop::temporal_clip_access, on); }
  void setRenderTwiceAlways(bool on) const { properties_.set(prop::render_twice_always, on); }
  void setSupportsMultipleClipPARs(bool on) const { properties_.set(prop::multiple_clip_pars, on); }
  void setSupportsMultiResolution(bool on) const { properties_.set(prop::multi_resolution, on); }
  void setSupportsTiles(bool on) const { properties_.set(prop::tiles, on); }
  void setRenderThreadSafety(RenderSafetyEnum safety) const;

  /// Clips and parameters can be defined only while describing in a context.
  ClipDescriptor defineClip(const std::string& name) const;
  // `Descriptor::type` supplies the host's type string, so `defineParam<IntParamDescriptor>` asks
  // for "OfxParamTypeInteger". A class without that constant, such as `ParamDescriptor`, does not
  // compile here.
  template <class Descriptor>
  Descriptor defineParam(const std::string& name) const {
    return Descriptor(name, defineParamOfType(Descriptor::type, name));
  }

 private:
  PropertySet defineParamOfType(const char* type, const std::string& name) const;

  // A plain handle: destroying or copying the descriptor leaves the host's effect as it is.
  OfxImageEffectHandle handle_;
  PropertySet properties_;
};

}  // namespace OFX
