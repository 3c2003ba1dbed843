#pragma once

#include "grain_noise.h"
#include "overscan_mask.h"
#include "vantorel/framework/shaders/shared/film_grain_params.h"

/// The grain of one texel of the virtual scan. The picture's luma chooses between two patterns, as exposure
/// chooses between an emulsion's fast and slow crystals.
VNTL_FUNC float4 film_grain_at(ReadImage2d source, Texel2d texel, uint is_clustered, float cluster_size,
                               float scale, uint colored, float color, float rotation, float timer) {
  const float luma = luma_709(rgb_of(sampled_color(source, texel.size, texel.gid)));
  const float2 size = to_float2(texel.size) * scale;
  const float2 position = to_float2(texel.gid) / size;
  const float3 angles =
      is_clustered ? rgb_of(snoise(timer, make_float4(position.x, timer, position.y, timer))) * rotation
                   : grain_layer_angles() * (rotation * scale);
  const float2 cells = size / cluster_size / scale;
  const float unit = 1.0f / 256.0f / cluster_size;

  const float2 red = coord_rot(position, angles.x, size) * cells;
  float3 grain = make_float3(lerp(pnoise3D(red, 0, timer, unit), pnoise3D(red, 1, timer / 2.0f, unit), luma));
  if (colored) {
    grain.y = lerp(grain.x, pnoise3D(coord_rot(position, angles.y, size) * cells, 1, timer, unit), color);
    grain.z = lerp(grain.x, pnoise3D(coord_rot(position, angles.z, size) * cells, 2, timer, unit), color);
  }
  return clamp_half(make_float4(grain + 0.5f, 1.0f));
}

/// The same grain, for clustered layers: those are all turned by one angle, so that the three share their
/// place in the lattice and the hashes of its corners, and only their gradients differ.
VNTL_FUNC float4 clustered_film_grain_at(ReadImage2d source, Texel2d texel, float cluster_size, float scale,
                                         uint colored, float color, float rotation, float timer) {
  const float luma = luma_709(rgb_of(sampled_color(source, texel.size, texel.gid)));
  const float2 size = to_float2(texel.size) * scale;
  const float2 position = to_float2(texel.gid) / size;
  const float angle = snoise(timer, make_float4(position.x, timer, position.y, timer)).x * rotation;
  const float2 cells = size / cluster_size / scale;
  const float unit = 1.0f / 256.0f / cluster_size;

  const float2 at = coord_rot(position, angle, size) * cells;
  const float2 within = fracf(at);
  const float4 corners = pnoise_corner_hashes(at, timer, unit);
  float3 grain = make_float3(
      lerp(pnoise_layer(corners, within, 0, timer, unit), pnoise3D(at, 1, timer / 2.0f, unit), luma));
  if (colored) {
    grain.y = lerp(grain.x, pnoise_layer(corners, within, 1, timer, unit), color);
    grain.z = lerp(grain.x, pnoise_layer(corners, within, 2, timer, unit), color);
  }
  return clamp_half(make_float4(grain + 0.5f, 1.0f));
}

/// The texel of the scan around which a pixel of the picture takes its grain.
VNTL_FUNC int2 film_grain_centre(Texel2d pixel, int2 scan_size, float size_scale) {
  return to_int2(get_texel_coords(pixel) * (to_float2(scan_size) / size_scale));
}

/// The whole scan, texel by texel, as the grain is defined.
VNTL_KERNEL kernel_film_grain_generator(ReadImage2d source, WriteImage2d grain, uint is_clustered,
                                        float cluster_size, float scale, uint colored, float color,
                                        float rotation, float timer) {
  const Texel2d texel = texel2d(image_size(grain));
  if (!get_texel_boundary(texel)) return;
  write_image(
      grain, film_grain_at(source, texel, is_clustered, cluster_size, scale, colored, color, rotation, timer),
      texel.gid);
}

/// The same, but only where the resampler reads for a picture of `picture_size`. Along each axis the work
/// items are, where `per_pixel` says so, the taps of each pixel in turn, and otherwise the scan's texels up
/// to the last pixel's taps. A tap beyond the scan's edge is read at the edge, which another item writes.
VNTL_KERNEL kernel_film_grain_footprint_generator(ReadImage2d source, WriteImage2d grain, uint is_clustered,
                                                  float cluster_size, float scale, uint colored, float color,
                                                  float rotation, float timer, int2 picture_size,
                                                  float size_scale, int2 per_pixel, int2 items) {
  const Texel2d item = texel2d(items);
  if (!get_texel_boundary(item)) return;
  const int taps = (int)film_grain_taps;
  const int2 scan_size = image_size(grain);
  const Texel2d pixel = {item.gid / taps, picture_size};
  const Texel2d last_pixel = {picture_size - 1, picture_size};
  const int2 within = make_int2(item.gid.x % taps, item.gid.y % taps);
  const int2 tap = film_grain_centre(pixel, scan_size, size_scale) + within - taps / 2;
  const int2 last_tap = film_grain_centre(last_pixel, scan_size, size_scale) + taps / 2;
  const Texel2d texel = {make_int2(per_pixel.x ? tap.x : item.gid.x, per_pixel.y ? tap.y : item.gid.y),
                         scan_size};
  if (texel.gid.x < 0 || texel.gid.y < 0 || !get_texel_boundary(texel)) return;
  if ((!per_pixel.x && texel.gid.x > last_tap.x) || (!per_pixel.y && texel.gid.y > last_tap.y)) return;
  write_image(
      grain,
      is_clustered
          ? clustered_film_grain_at(source, texel, cluster_size, scale, colored, color, rotation, timer)
          : film_grain_at(source, texel, is_clustered, cluster_size, scale, colored, color, rotation, timer),
      texel.gid);
}

/// What the negative's softening writes where its spline is too narrow to reach a neighbour: the colours as
/// they are, and the alpha of 0 that a convolution of a single tap leaves.
VNTL_KERNEL kernel_film_grain_unsoftened(ReadImage2d source, WriteImage2d destination) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  write_image(destination, make_float4(rgb_of(read_image(source, texel.gid)), 0.0f), texel.gid);
}

/// Scans the grain down to the picture and lays it over it. A larger `scale` enlarges a smaller part of the
/// scan.
VNTL_KERNEL kernel_film_grain_resampler(ReadImage2d source, WriteImage2d destination, ReadImage2d grain_scan,
                                        float scale, float amount, float shadows, float midtones,
                                        float highlights, ReadImage2d mask) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;

  const int2 centre = film_grain_centre(texel, image_size(grain_scan), scale);
  float3 grain = make_float3(0.0f);
  const int reach = (int)film_grain_taps / 2;
  for (int j = -reach; j <= reach; ++j) {
    for (int i = -reach; i <= reach; ++i) grain += rgb_of(read_image(grain_scan, centre + make_int2(i, j)));
  }
  grain /= (float)(film_grain_taps * film_grain_taps);

  if (has_overscan_mask(mask)) {
    const float3 film = rgb_of(sampled_color(mask, texel.size, texel.gid));
    grain *= film;
    highlights *= luma_709(film);
  }
  const float3 strength = make_float3(shadows, midtones, highlights) * amount;
  write_image(destination, apply_grain(read_image(source, texel.gid), grain, strength), texel.gid);
}
