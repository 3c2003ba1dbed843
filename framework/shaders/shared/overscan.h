#pragma once

#include "vantorel/framework/shaders/shared/overscan_params.h"
#include "vantorel/gpu/kernels/overlay_kernels.h"

VNTL_FUNC float4 overscan_stack(float4 below, float4 layer, float opacity) {
  return blend_normal(below, make_float4(rgb_of(layer), layer.w * opacity));
}

/// Clear outside the frame. Beyond its own size the image repeats its edge, which is clear too.
VNTL_FUNC float4 overscan_perforation(ReadImage2d image, int2 at, int2 frame_size, float opacity) {
  const bool inside = at.x >= 0 && at.x < frame_size.x && at.y >= 0 && at.y < frame_size.y;
  return inside && opacity > 0.0f ? read_image(image, at) : make_float4(0.0f);
}

/// Joins a gate's four strips and its perforations into one frame, and writes a mask that is black on the
/// perforations. The right ones are drawn mirrored.
VNTL_KERNEL kernel_vantorel_overscan(ReadImage2d inTexture, WriteImage2d outTexture, ReadImage2d gate_left,
                                     ReadImage2d gate_right, ReadImage2d gate_top, ReadImage2d gate_bottom,
                                     ReadImage2d perforation_left, ReadImage2d perforation_right,
                                     WriteImage2d damage_mask, VNTL_GLOBAL const overscan_params_t* params) {
  const Texel2d texel = texel2d(image_size(outTexture));
  if (!get_texel_boundary(texel)) return;
  const float opacity = params->opacity;

  const int2 in_right = texel.gid - texel.size + image_size(gate_right);
  const int2 in_top = make_int2(texel.gid.x - image_size(gate_left).x, texel.gid.y);
  const int2 in_bottom = make_int2(in_top.x, texel.gid.y - texel.size.y + image_size(gate_bottom).y);
  float4 color = make_float4(0.0f);
  if (in_top.x < 0) color = overscan_stack(color, read_image(gate_left, texel.gid), opacity);
  if (in_right.x >= 0) color = overscan_stack(color, read_image(gate_right, in_right), opacity);
  if (in_top.x >= 0 && in_right.x < 0) {
    // The top strip's last row, which is clear, fills the window.
    color = overscan_stack(color, read_image(gate_top, in_top), opacity);
    if (in_bottom.y >= 0) color = overscan_stack(color, read_image(gate_bottom, in_bottom), opacity);
  }

  const perforation_t holes = params->perforation;
  const float2 size = to_float2(texel.size);
  const int2 left_at = texel.gid - make_int2(0, (int)floor(holes.l_offset.y * size.y));
  const int2 unmirrored = texel.gid - to_int2(make_float2(holes.r_offset.x, holes.r_offset.y) * size);
  const int2 right_at = make_int2(image_size(perforation_right).x - unmirrored.x, unmirrored.y);
  const float4 left = overscan_perforation(perforation_left, left_at, texel.size, holes.left_opacity);
  const float4 right = overscan_perforation(perforation_right, right_at, texel.size, holes.right_opacity);
  color = overscan_stack(color, left, opacity * holes.left_opacity);
  color = overscan_stack(color, right, opacity * holes.right_opacity);

  // The lamp still shines through a positive's holes when the scan is darkened.
  if (holes.exposure >= 0.0f || lum(rgb_of(color)) < 0.5f) {
    color = make_float4(clamp_unit(rgb_of(color) * exp2(holes.exposure)), color.w);
  }
  write_image(damage_mask, make_float4(make_float3(clamp_unit(1.0f - (left.w + right.w))), 1.0f), texel.gid);
  write_image(outTexture, color, texel.gid);
}

/// Lays a frame over the picture at `offset`. Above and below it both repeat, like the neighbouring frames of
/// a film strip.
VNTL_KERNEL kernel_vantorel_overscan_overlay(ReadImage2d source, WriteImage2d destination,
                                             ReadImage2d overlay, float opacity, Flag is_h_flipped,
                                             Flag is_v_flipped, float2 offset) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;

  const int2 size = image_size(overlay);
  int2 at = texel.gid - to_int2(offset);
  const int frames_away = at.y < 0 ? -((size.y - 1 - at.y) / size.y) : at.y / size.y;
  float4 base = make_float4(0.0f, 0.0f, 0.0f, 1.0f);
  if (frames_away != 0 || (at.x >= 0 && at.x < size.x)) {
    const int2 in_picture = texel.gid - make_int2(0, frames_away * size.y);
    base = read_image(source, to_float2(in_picture) / to_float2(texel.size));
  }

  // Beyond the nearest neighbours the sampler goes on repeating the frame, as its mirror image.
  at.y -= clamp(frames_away, -1, 1) * size.y;
  at = make_int2(is_h_flipped ? size.x - at.x : at.x, is_v_flipped ? size.y - at.y : at.y);
  const float4 frame = read_image(overlay, to_float2(at) / to_float2(size));
  write_image(destination, lay_over(base, frame, opacity), texel.gid);
}
