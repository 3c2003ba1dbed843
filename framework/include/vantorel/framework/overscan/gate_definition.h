#pragma once

#include <string>
#include <vector>

#include "vantorel/core/states/overscan.h"
#include "vantorel/framework/overscan/patch_preset.h"
#include "vantorel/gpu/math.h"
#include "vantorel/resources/png_header.h"

namespace vantorel {

/// Where the picture lies in a gate's frame images, in their pixels; y counts from the first row.
struct GateWindow {
  math::float2 frame_size;
  math::float2 top_left;
  math::float2 bottom_left;
  math::float2 bottom_right;
  math::float2 top_right;
};

/// The gate of one film format.
struct OverscanBundleDefinition {
  std::string id;
  std::string caption;
  std::vector<int> tags;
  float aspect_ratio = 0;  ///< Nominal; the geometry follows from `window` alone.
  GateWindow window;
  std::vector<PatchPreset> shapes;
  PatchPreset perforation_negative;  ///< Its sides hold for both strips.
  PatchPreset perforation_positive;
  float exposure_offset = 0;  ///< In stops, added to the user's exposure of the frame.

  /// In pixels of the frame.
  math::float2 window_size() const;
  /// As a fraction of the frame.
  math::float2 window_centre() const;

  /// Letter case counts. Throws `std::runtime_error` when this gate has no such shape.
  const PatchPreset& find_shape(const std::string& shape_id) const;

  /// The scale at which the window covers `target` once `reference` is fitted to the target's width, with a
  /// margin that grows as the window lies off the frame's centre.
  float fit_scale(ImageSize target, ImageSize reference) const;
  /// From 1 to the fit scale, as the scale slider rises.
  float scale_factor(const states::Overscan& options, ImageSize target, ImageSize reference) const;
  /// From 1 down to the smaller of the fit scale and its inverse, as the lens zoom slider falls.
  float zoom_factor(const states::Overscan& options, ImageSize target, ImageSize reference) const;
  /// The size at which an image is prepared for `target`: as high as it, or else as wide as it times the
  /// scale factor. Never less than one pixel either way.
  ImageSize layer_size(const states::Overscan& options, ImageSize target, ImageSize image,
                       bool fit_height) const;
};

}  // namespace vantorel
