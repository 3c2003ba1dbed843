#pragma once

#include "stage_maths.h"
#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Changes the exposure, in stops, with the distance from a centre, measured in picture heights.
///
/// The destination shows the part of the picture from `roi_min` to `roi_max`. Rows above and below the gate,
/// which is given in pixels, belong to the neighbouring frames and take those frames' centres.
VNTL_KERNEL kernel_vignette(ReadImage2d source, WriteImage2d destination, float2 center_point,
                            float start_point, float end_point, float exposure, float ratio, float opacity,
                            int gate_height, int gate_offset_y, int gate_border_y, int gate_left,
                            int gate_right, float2 roi_min, float2 roi_max) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 color = sampled_color(source, texel.size, texel.gid);

  const bool has_region = roi_min.x >= 0.0f && roi_min.y >= 0.0f && roi_max.x > roi_min.x &&
                          roi_max.y > roi_min.y && roi_max.x <= 1.0f && roi_max.y <= 1.0f;
  const float2 origin = has_region ? roi_min : make_float2(0.0f);
  const float2 extent = has_region ? roi_max - roi_min : make_float2(1.0f);
  const float2 position = origin + (to_float2(texel.gid) + 0.5f) / to_float2(texel.size) * extent;
  const float2 full_size = to_float2(texel.size) / fmax(extent, 1e-8f);

  const float row = position.y * full_size.y;
  const float frame_pitch = (float)(gate_height + gate_border_y) / full_size.y;
  float2 centre = center_point;
  if (row < (float)gate_offset_y) {
    centre.y -= frame_pitch;
  } else if (row >= (float)(gate_height + gate_offset_y)) {
    centre.y += frame_pitch;
  }

  const float2 ellipse = ratio < 0.0f ? make_float2(1.0f, 1.0f - ratio) : make_float2(1.0f + ratio, 1.0f);
  const float2 stretch = make_float2(full_size.x / full_size.y, 1.0f) * ellipse;
  const float falloff = smooth_step(start_point, end_point, length((position - centre) * stretch));

  const float3 exposed = rgb_of(color) * lerp(1.0f, exp2(exposure), falloff);
  write_image(destination, blend(color, make_float4(exposed, color.w), VNTL_Normal, opacity), texel.gid);
}
