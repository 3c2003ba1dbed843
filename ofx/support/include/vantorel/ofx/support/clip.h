#pragma once

#include <memory>
#include <optional>

#include "vantorel/ofx/support/enums.h"
#include "vantorel/ofx/support/property_set.h"

namespace OFX {

/// An image on loan from the host. It must be destroyed before the action that fetched it returns.
class Image {
 public:
  explicit Image(OfxPropertySetHandle handle) : handle_(handle) {}

  /// The bottom-left pixel of the bounds.
  void* getPixelData() const;
  OfxRectI getBounds() const;
  /// The step to the row above. It may include padding that is not ours to touch, and is negative when the
  /// host stores the top row first.
  int getRowBytes() const;
  BitDepthEnum getPixelDepth() const;
  PixelComponentEnum getPixelComponents() const;

 private:
  struct Release {
    void operator()(OfxPropertySetHandle handle) const noexcept;
  };

  PropertySet properties() const { return PropertySet(handle_.get()); }

  std::unique_ptr<OfxPropertySetStruct, Release> handle_;
};

/// A view of an instance's clip. Its depth and components can change between renders; those that we have no
/// name for read as "none".
class Clip {
 public:
  Clip(OfxImageClipHandle handle, PropertySet properties) : handle_(handle), properties_(properties) {}

  BitDepthEnum getPixelDepth() const;
  PixelComponentEnum getPixelComponents() const;
  /// Nothing when the clip has no picture at that time.
  std::optional<Image> fetchImage(OfxTime time) const;

 private:
  OfxImageClipHandle handle_;
  PropertySet properties_;
};

}  // namespace OFX
