#pragma once

#include "vantorel/gpu/kernels/blend.h"
#include "vantorel/gpu/kernels/sampling.h"

/// Red is the energy of luma's change along x and green along y. Alpha is their product, which marks corners
/// and slanted edges; blue is the same, but jumps to 1 above a threshold.
VNTL_KERNEL kernel_derivative_edges(ReadImage2d source, WriteImage2d destination, float radius,
                                    float edge_strength) {
  const float corner_threshold = 0.02f;
  const float output_gain = 3.0f;
  const Texel2d texel = texel2d(image_size(destination));
  if (!get_texel_boundary(texel)) return;

  const float2 centre = get_texel_coords(texel);
  const float2 spacing = radius / to_float2(image_size(source));
  // Each side is summed on its own, in the same order, so that a flat picture gives exactly no edge.
  float2 before = make_float2(0.0f);
  float2 after = make_float2(0.0f);
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      if (i == 0 && j == 0) continue;
      const float2 side = to_float2(make_int2(i, j));
      const float tap = lum(rgb_of(read_image_exactly(source, centre + side * spacing)));
      before += make_float2(i < 0 ? tap : 0.0f, j < 0 ? tap : 0.0f);
      after += make_float2(i > 0 ? tap : 0.0f, j > 0 ? tap : 0.0f);
    }
  }
  const float2 gradient = after - before;

  // Edges fade out where the picture is brighter than white.
  const float luma = lum(rgb_of(sampled_color(source, texel.size, texel.gid)));
  const float2 energy = gradient * gradient * edge_strength * clamp_unit(exp(1.0f - luma * luma));
  const float product = energy.x * energy.y;
  const float4 edges = make_float4(energy.x, energy.y, product > corner_threshold ? 1.0f : product, product);
  write_image(destination, clamp_unit(edges * output_gain), texel.gid);
}
