/*
 * Composes a gate and its perforations into one frame, with a damage mask beside it. The gate
 * strips come from the cache first, since each perforation is fitted to the height of the strip on
 * its side; the kernel then joins them in scratch textures of the full layer size. Nothing is
 * returned when one of the textures is missing.
 */
#include "vantorel/framework/overscan/overscan_assembler.h"

#include "vantorel/framework/shaders/shared/overscan_params.h"
#include "vantorel/gpu/scratch.h"

namespace vantorel {
namespace {

struct Sides {
  bool left;
  bool right;
};

Sides perforated_sides(const OverscanBundleDefinition& gate, const states::Overscan& options) {
  if (options.perforation_mode == states::Overscan::perforation_off) return {false, false};
  // The gate table gives both perforation presets the same sides, so the negative's serve for
  // either mode.
  const Sides sides{gate.perforation_negative.left, gate.perforation_negative.right};
  if (!options.flip) return sides;
  // A mirrored gate has its perforations on the other edge: left only becomes right only.
  return sides.left == sides.right ? Sides{true, true} : Sides{sides.right, sides.left};
}

}  // namespace

std::optional<OverscanAssembler::GateLayer> OverscanAssembler::assemble(ImageSize picture) const {
  const auto strips = cache_.get_gate_layers(queue_, gate_, options_, picture);
  if (!strips || !strips->left || !strips->right || !strips->top || !strips->bottom) return std::nullopt;

  const Sides sides = perforated_sides(gate_, options_);
  const Texture left = perforations(sides.left, strips->left);
  const Texture right = perforations(sides.right, strips->right);
  if (!left || !right) return std::nullopt;

  overscan_params_t params{};
  // Where the right perforation begins, as a share of the width: 250 pixels in a layer of 1000
  // give 0.75.
  params.perforation.r_offset.x =
      1 - static_cast<float>(right->get_width()) / static_cast<float>(strips->desc.width);
  params.perforation.left_opacity = sides.left ? 1 : 0;
  params.perforation.right_opacity = sides.right ? 1 : 0;
  params.perforation.exposure = options_.exposure + gate_.exposure_offset;
  params.opacity = 1;

  GateLayer layer{.frame = make_scratch(queue_, strips->desc),
                  .damage_mask = make_scratch(queue_, strips->desc)};
  Function({queue_}, "kernel_vantorel_overscan")
      .apply(layer.frame, layer.frame, strips->left, strips->right, strips->top, strips->bottom, left, right,
             layer.damage_mask, make_scratch_memory(queue_, &params, sizeof params));
  return layer;
}

/// The kernel needs a texture even for a side that it does not draw; the gate's strip saves decoding one.
Texture OverscanAssembler::perforations(bool drawn, const Texture& strip) const {
  if (!drawn) return strip;
  const auto layer = cache_.get_perforation_layer(queue_, gate_, options_, size_of(strip));
  return layer ? layer->texture : nullptr;
}

}  // namespace vantorel
