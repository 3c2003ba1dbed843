/*
 * Writes the vignette, overscan, output and LUT export settings as JSON through `Fields`, with one
 * `describe` overload per record. A nested record opens a node of its own, and its overload
 * finishes before the outer one goes on. As nothing is read back, the number that `class_version`
 * returns is ignored, but the call still puts the version into the first record of each type,
 * ahead of that record's other keys.
 */
#pragma once

#include "json/values.h"
#include "vantorel/core/states/output.h"
#include "vantorel/core/states/overscan.h"
#include "vantorel/core/states/vignette.h"

// What frames the picture and what leaves the look. These records are only ever written.
namespace vantorel::json {

template <class F>
void describe(F& fields, states::Vignette::Gradient& gradient) {
  // `value0` and `value1` are the names cereal gives to unnamed values, numbered in order within a
  // node.
  fields("value0", gradient.size);
  fields("value1", gradient.feather);
}

template <class F>
void describe(F& fields, VignettePosition::Coord& coord) {
  fields("value0", coord.x);
  fields("value1", coord.y);
}

template <class F>
void describe(F& fields, VignettePosition& position) {
  fields("coord", position.coord);
  fields("in_progress", position.in_progress);
}

template <class F>
void describe(F& fields, states::Vignette& vignette) {
  // `available` gets no key, here or in the other records below that have it.
  fields.class_version(vignette, 2);
  fields("enabled", vignette.enabled);
  fields("mask_view", vignette.mask_view);
  fields("gradient", vignette.gradient);
  fields("exposure", vignette.exposure);
  fields("position", vignette.position);
  fields("ratio", vignette.ratio);
  fields("opacity", vignette.opacity);
}

template <class F>
void describe(F& fields, states::Overscan& overscan) {
  fields.class_version(overscan, 2);
  fields("enabled", overscan.enabled);
  fields("id", overscan.id);
  fields("gate_shape_id", overscan.gate_shape_id);
  fields("scale", overscan.scale);
  fields("gate_defocus", overscan.gate_defocus);
  fields("exposure", overscan.exposure);
  fields("static_gate", overscan.static_gate);
  fields("perforation_mode", overscan.perforation_mode);
  fields("flip", overscan.flip);
  fields("lens_zoom", overscan.lens_zoom);
  fields("offset_x", overscan.offset_x);
  fields("offset_y", overscan.offset_y);
  fields("film_orientation", overscan.film_orientation);
}

template <class F>
void describe(F& fields, states::FalseColors& view) {
  fields.class_version(view, 3);
  fields("enabled", view.enabled);
  fields("scale_enabled", view.scale_enabled);
}

template <class F>
void describe(F& fields, states::ClippingColors& view) {
  // The limits `low` and `high` are not written; only the switch is.
  fields.class_version(view, 1);
  fields("enabled", view.enabled);
}

template <class F>
void describe(F& fields, states::Output& output) {
  fields.class_version(output, 4);
  fields("false_colors", output.false_colors);
  fields("opacity", output.opacity);
  fields("space_active", output.space_active);
  fields("clipping_colors", output.clipping_colors);
}

template <class F>
void describe(F& fields, states::Export& lut) {
  fields.class_version(lut, 4);
  // The dots are part of the key: these entries sit flat in the export's node, with no nested
  // `options` or `enabled` object. The resolution is written as a list position, not as a number
  // of points.
  fields("options.resolution", lut.options.resolution);
  fields("enabled.grain", lut.enabled.grain);
  fields("enabled.bloom", lut.enabled.bloom);
  fields("enabled.halation", lut.enabled.halation);
  fields("enabled.vignette", lut.enabled.vignette);
  fields("enabled.auto_expand", lut.enabled.auto_expand);
  fields("enabled.film_breath", lut.enabled.film_breath);
  fields("enabled.gate_weave", lut.enabled.gate_weave);
  fields("enabled.camera_profile", lut.enabled.camera_profile);
  fields("enabled.film_damage", lut.enabled.film_damage);
  fields("enabled.film_compression", lut.enabled.film_compression);
  fields("enabled.developer", lut.enabled.developer);
  fields("enabled.overscan", lut.enabled.overscan);
}

}  // namespace vantorel::json
