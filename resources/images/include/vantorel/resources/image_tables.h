#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "vantorel/resources/gate_formats.h"

// The images that the module carries. A table is made on first use, never changes, and only points into the
// module's constant data. Identical images share their bytes. Alpha is never premultiplied.
namespace vantorel {

/// One whole PNG file.
using EncodedImage = std::span<const std::uint8_t>;
using ImageTable = std::vector<EncodedImage>;

/// Light marks on black, in RGB. Images of one size stand together.
const ImageTable& dust_images();
const ImageTable& hairs_images();
const ImageTable& scratches_images();

/// The RGBA images of one film format. Those of a table are variants of one frame or strip.
struct GateImages {
  /// Opaque film base around a clear window.
  ImageTable neat_normal;
  ImageTable neat_sharp;
  ImageTable neat_rounded;
  /// One wholly transparent frame.
  ImageTable empty;
  /// Opaque holes on a clear ground, for the film's left edge: black on a negative, white on a positive.
  ImageTable negative_perforation;
  ImageTable positive_perforation;
};

/// Throws `std::out_of_range` for a format that is not in `gate_formats`.
const GateImages& gate_images(const GateFormat& format);

struct NamedImage {
  int size_class = 0;  ///< The range of frame widths that the image serves.
  std::string_view name;
  EncodedImage data;
};
using NamedImageTable = std::vector<NamedImage>;

/// The false-colour legend in RGBA: a grey ramp that is coloured with the picture, and the scale beside it.
const NamedImageTable& false_color_gradient_images();
const NamedImageTable& false_color_scale_images();

}  // namespace vantorel
