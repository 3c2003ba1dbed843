/*
 * Paints a picture in zones of false colour and can draw a legend of a grey ramp and a scale over
 * it. The ramp is laid on the picture before the colouring and the scale after it, so the scale
 * keeps its own colours. After the first step the work goes on in the destination.
 */
#include "vantorel/framework/stages/false_colors.h"

#include "vantorel/core/host_settings.h"
#include "vantorel/framework/overlay/image_cache.h"
#include "vantorel/gpu/constant_tables.h"

namespace vantorel {
namespace {

/// From black to white.
constexpr std::array<math::float3, 16> false_color_palette{{
    {0.28f, 0.16f, 0.31f},
    {0.16f, 0.36f, 0.53f},
    {0.22f, 0.48f, 0.61f},
    {0.30f, 0.59f, 0.65f},
    {0.42f, 0.60f, 0.63f},
    {0.51f, 0.55f, 0.48f},
    {0.48f, 0.70f, 0.35f},
    {0.59f, 0.64f, 0.59f},
    {0.84f, 0.53f, 0.50f},
    {0.87f, 0.66f, 0.64f},
    {0.85f, 0.86f, 0.78f},
    {0.95f, 0.93f, 0.52f},
    {1.00f, 0.97f, 0.33f},
    {0.95f, 0.65f, 0.23f},
    {0.93f, 0.27f, 0.18f},
    {0.80f, 0.10f, 0.05f},
}};
static_assert(sizeof(math::float3) == 3 * sizeof(float), "The kernel reads the palette as packed floats");

// An orientation other than the two mirrored ones leaves both flags off, so the legend is drawn as
// it is.
OverlayKernel::Options oriented(int orientation) {
  return {.is_h_flipped = orientation == orientation_mirror_horizontally,
          .is_v_flipped = orientation == orientation_mirror_vertically};
}

}  // namespace

FalseColorsKernel::FalseColorsKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_falseColor", state), legend_options_(oriented(scale_overlay_orientation())) {}

void FalseColorsKernel::run() {
  if (!state().output.false_colors.scale_enabled) {
    paint_zones(get_source());
    return;
  }
  // The grey ramp is coloured together with the picture, so the legend cannot disagree with it.
  const int size_class = overlay::size_class(get_destination());
  // This step is needed even when the image is null: OverlayKernel then copies the source, and
  // paint_zones() reads the destination next.
  draw_legend_part(overlay::false_color_gradient_image().get(get_command_queue(), size_class), get_source());
  paint_zones(get_destination());
  // The destination is both read and written here.
  draw_legend_part(overlay::false_color_scale_image().get(get_command_queue(), size_class),
                   get_destination());
}

void FalseColorsKernel::paint_zones(const Texture& source) {
  const Memory palette = constant_table(get_command_queue(), std::span(false_color_palette));
  apply(source, get_destination(), palette, static_cast<int>(false_color_palette.size()));
}

void FalseColorsKernel::draw_legend_part(Texture image, const Texture& source) {
  OverlayKernel(context(), std::move(image), legend_options_, VNTL_Bicubic)
      .process(source, get_destination());
}

}  // namespace vantorel
