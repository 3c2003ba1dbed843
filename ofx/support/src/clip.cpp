/*
 * Reads the properties of clips and their images from the host, parsing its strings into
 * enumerators, and fetches images. `fetchImage` wraps the property set that the host hands out in
 * an `Image`, whose `Release` gives it back through the same suite.
 */
#include "vantorel/ofx/support/clip.h"

#include "spellings.h"
#include "suites.h"
#include "vantorel/ofx/support/exceptions.h"

namespace OFX {
namespace {

BitDepthEnum depth_of(const PropertySet& properties) {
  return depth_names.parse(properties.get<std::string>(prop::pixel_depth));
}

PixelComponentEnum components_of(const PropertySet& properties) {
  return component_names.parse(properties.get<std::string>(prop::components));
}

}  // namespace

void Image::Release::operator()(OfxPropertySetHandle handle) const noexcept {
  suites().effect->clipReleaseImage(handle);
}

void* Image::getPixelData() const { return properties().get<void*>(prop::image_data); }
OfxRectI Image::getBounds() const { return properties().getRect(prop::image_bounds); }
// The OFX standard allows a negative stride, so step between rows with signed arithmetic.
int Image::getRowBytes() const { return properties().get<int>(prop::row_bytes); }
BitDepthEnum Image::getPixelDepth() const { return depth_of(properties()); }
PixelComponentEnum Image::getPixelComponents() const { return components_of(properties()); }

BitDepthEnum Clip::getPixelDepth() const { return depth_of(properties_); }
PixelComponentEnum Clip::getPixelComponents() const { return components_of(properties_); }

std::optional<Image> Clip::fetchImage(OfxTime time) const {
  OfxPropertySetHandle image = nullptr;
  // The null region leaves it to the host how much of the image to supply.
  const OfxStatus status = suites().effect->clipGetImage(handle_, time, nullptr, &image);
  // Means that there is no image at this time, so it is an empty result and not an exception.
  // Other failures throw.
  if (status == kOfxStatFailed) return std::nullopt;
  throwSuiteStatusException(status);
  if (!image) return std::nullopt;
  return Image(image);
}

}  // namespace OFX
