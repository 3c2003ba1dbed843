#pragma once

#include "grain_noise.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Noise at the picture's own resolution, with cells `scale` pixels wide. Each colour has a time of its own,
/// which breaks the pattern up wherever the picture is not flat.
VNTL_KERNEL kernel_scan_grain(ReadImage2d source, WriteImage2d destination, float scale, float amount,
                              float shadows, float midtones, float highlights, float cluster_size,
                              uint colored, float color, float rotation, float timer) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const float4 input = sampled_color(source, texel.size, texel.gid);

  const float time = 0.01f * timer + 0.99f * dot(make_float4(0.25f), snoise(timer, input));
  const float2 position = get_texel_coords(texel);
  const float2 size = to_float2(texel.size);
  const float2 cells = size / scale;
  const float3 angles = grain_layer_angles() + time;
  const float unit = cluster_size / 256.0f;

  float3 noise = make_float3(pnoise3D(coord_rot(position, angles.x, size) * cells, 0, time, unit));
  if (colored) {
    noise.y = lerp(noise.x, pnoise3D(coord_rot(position, angles.y, size) * cells, 1, time, unit), color);
    noise.z = lerp(noise.x, pnoise3D(coord_rot(position, angles.z, size) * cells, 2, time, unit), color);
  }
  const float4 grained =
      apply_grain(input, noise + 0.5f, make_float3(shadows, midtones, highlights) * amount);
  write_image(destination, make_float4(rgb_of(grained), 1.0f), texel.gid);
}
