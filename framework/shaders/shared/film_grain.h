#pragma once

#include "grain_noise.h"
#include "overscan_mask.h"
#include "vantorel/framework/shaders/shared/film_grain_params.h"

/// The grain of one texel of the virtual scan for clustered layers: those are all turned by one angle, so
/// that the three share their place in the lattice and the hashes of its corners, and only their gradients
/// differ.
VNTL_FUNC float4 clustered_film_grain_at(float luma, Texel2d texel, float cluster_size, float scale,
                                         uint colored, float color, float rotation, float timer) {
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

/// The grain of one texel of the virtual scan, as every generator gives it. The picture's luma there chooses
/// between two patterns, as exposure chooses between an emulsion's fast and slow crystals. Clustered grain
/// must come from this one function wherever it is generated: under fast maths its noise moves with the
/// order of the arithmetic, and a point near a cell's edge falls into the next cell.
VNTL_FUNC float4 film_grain_at(float luma, Texel2d texel, uint is_clustered, float cluster_size, float scale,
                               uint colored, float color, float rotation, float timer) {
  if (is_clustered)
    return clustered_film_grain_at(luma, texel, cluster_size, scale, colored, color, rotation, timer);
  const float2 size = to_float2(texel.size) * scale;
  const float2 position = to_float2(texel.gid) / size;
  const float3 angles = grain_layer_angles() * (rotation * scale);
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

/// Where a pixel of the picture falls in the scan, in texels.
VNTL_FUNC float2 film_grain_position(Texel2d pixel, int2 scan_size, float size_scale) {
  return get_texel_coords(pixel) * (to_float2(scan_size) / size_scale);
}

/// The texel of the scan around which a pixel of the picture takes its grain.
VNTL_FUNC int2 film_grain_centre(Texel2d pixel, int2 scan_size, float size_scale) {
  return to_int2(film_grain_position(pixel, scan_size, size_scale));
}

/// The lowest and the highest centre that a kernel may work out for a pixel.
typedef struct {
  int2 lowest;
  int2 highest;
} FilmGrainCentres;

/// Those of the pixel at `position`, as this kernel works it out: the centres of the position a rounding
/// either way. They differ only where it lies within that rounding of a texel's edge, and then by one texel,
/// since the rounding stays far below a texel for any scan that a device holds (a 32nd at 16384 texels).
VNTL_FUNC FilmGrainCentres film_grain_centres(float2 position) {
  const float2 rounding = fabs(position) * ((float)film_grain_centre_epsilons * FLT_EPSILON);
  const FilmGrainCentres centres = {to_int2(floor(position - rounding)), to_int2(floor(position + rounding))};
  return centres;
}

/// The whole scan, texel by texel, as the grain is defined.
VNTL_KERNEL kernel_film_grain_generator(ReadImage2d source, WriteImage2d grain, uint is_clustered,
                                        float cluster_size, float scale, uint colored, float color,
                                        float rotation, float timer) {
  const Texel2d texel = texel2d(image_size(grain));
  if (!get_texel_boundary(texel)) return;
  const float luma = luma_709(rgb_of(sampled_color(source, texel.size, texel.gid)));
  write_image(grain,
              film_grain_at(luma, texel, is_clustered, cluster_size, scale, colored, color, rotation, timer),
              texel.gid);
}

/// Where the luma of a row of a picture `width` pixels wide begins in a buffer of `ring_rows` rows: rows
/// follow each other around the buffer, so that a band takes only the rows that the band before it has not.
VNTL_FUNC int film_grain_luma_row(int row, int width, int ring_rows) { return row % ring_rows * width; }

/// The luma of `rows` rows of the picture from `first_row` on, into their rows of `luma`, a buffer of
/// `ring_rows` rows. The generator interpolates it at every texel of the scan, and reading one float where it
/// would read a colour makes that much cheaper.
VNTL_KERNEL kernel_film_grain_luma(ReadImage2d source, VNTL_GLOBAL float* luma, int first_row, int rows,
                                   int ring_rows) {
  const int width = image_size(source).x;
  const Texel2d item = texel2d(make_int2(width, rows));
  if (!get_texel_boundary(item)) return;
  const int row = item.gid.y + first_row;
  luma[film_grain_luma_row(row, width, ring_rows) + item.gid.x] =
      luma_709(rgb_of(read_image(source, make_int2(item.gid.x, row))));
}

/// The luma of a picture of `luma_size` at a texel of the scan, from the picture's rows in `luma`, a buffer
/// of `ring_rows` rows. It is interpolated as `sampled_color` interpolates the colour, with the texels beyond
/// the edge read at the edge. Interpolating the luma rather than the colour differs only by rounding.
VNTL_FUNC float film_grain_luma_at(VNTL_GLOBAL const float* luma, int2 luma_size, int ring_rows,
                                   Texel2d texel) {
  if (same_size(luma_size, texel.size))
    return luma[film_grain_luma_row(texel.gid.y, luma_size.x, ring_rows) + texel.gid.x];
  const float2 at = source_position(luma_size, texel.size, texel.gid);
  const SamplePoint p = sample_point(at.x, at.y);
  const int2 last = luma_size - 1;
  const int left = clamp(p.texel.x, 0, last.x);
  const int right = clamp(p.texel.x + 1, 0, last.x);
  VNTL_GLOBAL const float* top_row =
      luma + film_grain_luma_row(clamp(p.texel.y, 0, last.y), luma_size.x, ring_rows);
  VNTL_GLOBAL const float* bottom_row =
      luma + film_grain_luma_row(clamp(p.texel.y + 1, 0, last.y), luma_size.x, ring_rows);
  const float top = lerp(top_row[left], top_row[right], p.fraction.x);
  const float bottom = lerp(bottom_row[left], bottom_row[right], p.fraction.x);
  return lerp(top, bottom, p.fraction.y);
}

/// The same, from the luma that `kernel_film_grain_luma` gives of the picture's rows in a buffer of
/// `luma_ring_rows` rows, which must hold every row that this band follows, but only where the resampler
/// reads for the picture's rows from `pixel_rows.x` to before `pixel_rows.y`, of `picture` over a scan
/// `scan_rows` high, and where a pixel's centre lies within a rounding of a texel's edge, the taps about the
/// centre on the other side of it. Only the scan's rows from `band_rows.x` to before `band_rows.y` are
/// written, into `band`, which is as wide as the scan and holds its rows from `row_offset` on. Along each
/// axis the work items are, where `per_pixel` says so, the taps and margins of each pixel in turn, of which
/// the margins do nothing unless their centre is in doubt, and otherwise the scan's texels from `band_rows.x`
/// on, of which those outside the pixels' taps do nothing. A tap beyond the scan's edge is read at the edge,
/// which another item writes.
VNTL_KERNEL kernel_film_grain_footprint_generator(VNTL_GLOBAL const float* luma, int2 luma_size,
                                                  int luma_ring_rows, WriteImage2d band, uint is_clustered,
                                                  float cluster_size, float scale, uint colored, float color,
                                                  float rotation, float timer, ReadImage2d picture,
                                                  float size_scale, int2 per_pixel, int2 items, int scan_rows,
                                                  int2 pixel_rows, int2 band_rows, int row_offset) {
  const Texel2d item = texel2d(items);
  if (!get_texel_boundary(item)) return;
  const int span = (int)film_grain_taps + 2 * (int)film_grain_margin;
  const int reach = (int)film_grain_taps / 2;
  // The width is read from the image, as the plain generator reads its size: the noise is hashed through a
  // sine, and given the width as an argument an OpenCL compiler has been seen to round it otherwise.
  const int2 scan_size = make_int2(image_size(band).x, scan_rows);
  // The picture's size is read from the picture, as the resampler reads it: a pixel's centre that the two
  // rounded otherwise would be read where the other has not written.
  const int2 picture_size = image_size(picture);
  const Texel2d pixel = {item.gid / span + make_int2(0, pixel_rows.x), picture_size};
  const Texel2d first_pixel = {make_int2(0, pixel_rows.x), picture_size};
  const Texel2d last_pixel = {make_int2(picture_size.x - 1, pixel_rows.y - 1), picture_size};
  const float2 position = film_grain_position(pixel, scan_size, size_scale);
  const FilmGrainCentres centres = film_grain_centres(position);
  const int2 within = make_int2(item.gid.x % span, item.gid.y % span);
  const int2 tap = to_int2(position) + within - reach - (int)film_grain_margin;
  // Where the pixels' centres run beyond the scan, as they do for a grain smaller than 1, the texels up to
  // the edge are read.
  const int first_tap =
      clamp(film_grain_centres(film_grain_position(first_pixel, scan_size, size_scale)).lowest.y - reach, 0,
            scan_size.y - 1);
  const int2 last_centre = film_grain_centres(film_grain_position(last_pixel, scan_size, size_scale)).highest;
  const int2 last_tap = make_int2(clamp(last_centre.x + reach, 0, scan_size.x - 1),
                                  clamp(last_centre.y + reach, 0, scan_size.y - 1));
  const Texel2d texel = {
      make_int2(per_pixel.x ? tap.x : item.gid.x, per_pixel.y ? tap.y : item.gid.y + band_rows.x), scan_size};
  if (texel.gid.x < 0 || texel.gid.y < 0 || !get_texel_boundary(texel)) return;
  // A margin is generated only where the resampler may read it, and so nearly always returns here.
  if ((per_pixel.x && (tap.x < centres.lowest.x - reach || tap.x > centres.highest.x + reach)) ||
      (per_pixel.y && (tap.y < centres.lowest.y - reach || tap.y > centres.highest.y + reach)))
    return;
  if ((!per_pixel.x && texel.gid.x > last_tap.x) ||
      (!per_pixel.y && (texel.gid.y < first_tap || texel.gid.y > last_tap.y)))
    return;
  // The other rows of the texture belong to the band that the resampler is yet to read.
  if (texel.gid.y < band_rows.x || texel.gid.y >= band_rows.y) return;
  // The grain of a texel follows from its place in the whole scan, whichever band holds it.
  const float here = film_grain_luma_at(luma, luma_size, luma_ring_rows, texel);
  write_image(band,
              film_grain_at(here, texel, is_clustered, cluster_size, scale, colored, color, rotation, timer),
              make_int2(texel.gid.x, texel.gid.y - row_offset));
}

/// What the negative's softening writes where its spline is too narrow to reach a neighbour: the colours as
/// they are, and the alpha of 0 that a convolution of a single tap leaves.
VNTL_KERNEL kernel_film_grain_unsoftened(ReadImage2d source, WriteImage2d destination) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  write_image(destination, make_float4(rgb_of(read_image(source, texel.gid)), 0.0f), texel.gid);
}

/// The mean of the taps about `centre` of a scan `scan_height` rows high, of which `band` holds the rows from
/// `row_offset` on. Rows beyond the scan's edge are read at that edge, as a read of the whole scan would be.
VNTL_FUNC float3 film_grain_mean(ReadImage2d band, int2 centre, int scan_height, int row_offset) {
  float3 grain = make_float3(0.0f);
  const int reach = (int)film_grain_taps / 2;
  for (int j = -reach; j <= reach; ++j) {
    const int row = clamp(centre.y + j, 0, scan_height - 1) - row_offset;
    for (int i = -reach; i <= reach; ++i) grain += rgb_of(read_image(band, make_int2(centre.x + i, row)));
  }
  return grain / (float)(film_grain_taps * film_grain_taps);
}

/// Lays a pixel's grain over it, where the overscan leaves film.
VNTL_FUNC void film_grain_overlay(ReadImage2d source, WriteImage2d destination, Texel2d texel, float3 grain,
                                  float amount, float shadows, float midtones, float highlights,
                                  ReadImage2d mask) {
  if (has_overscan_mask(mask)) {
    const float3 film = rgb_of(sampled_color(mask, texel.size, texel.gid));
    grain *= film;
    highlights *= luma_709(film);
  }
  const float3 strength = make_float3(shadows, midtones, highlights) * amount;
  write_image(destination, apply_grain(read_image(source, texel.gid), grain, strength), texel.gid);
}

/// Scans the grain down to the picture and lays it over it. A larger `scale` enlarges a smaller part of the
/// scan.
VNTL_KERNEL kernel_film_grain_resampler(ReadImage2d source, WriteImage2d destination, ReadImage2d grain_scan,
                                        float scale, float amount, float shadows, float midtones,
                                        float highlights, ReadImage2d mask) {
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;
  const int2 scan_size = image_size(grain_scan);
  const float3 grain =
      film_grain_mean(grain_scan, film_grain_centre(texel, scan_size, scale), scan_size.y, 0);
  film_grain_overlay(source, destination, texel, grain, amount, shadows, midtones, highlights, mask);
}

/// The same for `rows` rows of the picture from `first_row` on, from a band as wide as the scan, which is
/// `scan_rows` high, that holds its rows from `row_offset` on.
VNTL_KERNEL kernel_film_grain_band_resampler(ReadImage2d source, WriteImage2d destination, ReadImage2d band,
                                             float scale, float amount, float shadows, float midtones,
                                             float highlights, ReadImage2d mask, int scan_rows, int first_row,
                                             int rows, int row_offset) {
  // The sizes are read as the generator reads them, so that both work out a pixel's centre alike.
  const int2 size = image_size(destination);
  const int2 scan_size = make_int2(image_size(band).x, scan_rows);
  const Texel2d item = texel2d(make_int2(size.x, rows));
  if (!get_texel_boundary(item)) return;
  const Texel2d texel = {item.gid + make_int2(0, first_row), size};
  if (!get_texel_boundary(texel)) return;
  const float3 grain =
      film_grain_mean(band, film_grain_centre(texel, scan_size, scale), scan_size.y, row_offset);
  film_grain_overlay(source, destination, texel, grain, amount, shadows, midtones, highlights, mask);
}
