/*
 * Maps the effect records to named JSON values, with one `describe` overload per record that
 * serves both reading and writing. A `Fields` object drives them: it opens a node for a nested
 * record, then calls the overload for that type. Versioned records ask it for their version first,
 * and some use the answer to decide which keys to look for. Apart from one tolerated flag, a
 * missing key throws while reading. Members read before that point keep their new values, so a
 * failed read leaves a record partly filled.
 */
#pragma once

#include "json/values.h"
#include "vantorel/core/states/bloom.h"
#include "vantorel/core/states/film_damage.h"
#include "vantorel/core/states/grain.h"
#include "vantorel/core/states/halation.h"
#include "vantorel/core/states/motion.h"

// The records that presets hold. They are read as well as written, so they know their older versions.
namespace vantorel::json {

/// A slider whose range a file has to hold but cannot change.
template <class F>
void describe_with_fixed_range(F& fields, const char* key, RangedValue& slider) {
  // The copy takes whatever range the file holds, and only its value is kept. With a slider of 0
  // to 100, a file that says value 30 and max 200 gives 30 and leaves max at 100. When writing,
  // the copy comes back unchanged and the slider stays as it was.
  RangedValue in_file = slider;
  fields(key, in_file);
  slider.value = in_file.value;
}

template <class F>
void describe(F& fields, CanvasSize& size) {
  fields("width", size.width);
  fields("height", size.height);
}

template <class F>
void describe(F& fields, states::Grain& grain) {
  const auto version = fields.class_version(grain, 5);
  describe_with_fixed_range(fields, "scale", grain.scale);
  fields("enabled", grain.enabled);
  fields("canvas_size", grain.canvas_size);
  fields("amount", grain.amount);
  fields("shadows", grain.shadows);
  fields("midtones", grain.midtones);
  fields("highlights", grain.highlights);
  fields("color", grain.color);
  fields("cluster_size", grain.cluster_size);
  fields("rotation", grain.rotation);
  fields("is_colored", grain.is_colored);
  fields("is_clustered", grain.is_clustered);
  // When writing, the version is 5, so this block and the next both run. A version 1 file skips
  // them and the record keeps the values it already had; asking for the keys would throw.
  if (version >= 2) {
    describe_with_fixed_range(fields, "resolution_factor", grain.resolution_factor);
    fields("resolution_type", grain.resolution_type);
  }
  if (version >= 3) fields("type", grain.type);
}

template <class F>
void describe(F& fields, ThresholdValue& threshold) {
  fields("upper_value", threshold.upper_value);
  fields("min", threshold.min);
  fields("max", threshold.max);
}

template <class F>
void describe(F& fields, EdgesMask& mask) {
  fields("edge_radius", mask.edge_radius);
  fields("edge_width", mask.edge_width);
  fields("edge_strength", mask.edge_strength);
  fields("details_radius", mask.details_radius);
}

template <class F>
void describe(F& fields, InverseMask& mask) {
  fields("edge_radius", mask.edge_radius);
}

template <class F>
void describe(F& fields, GlowOptions& glow) {
  fields("thresholds", glow.thresholds);
  fields("diffusion_amount", glow.diffusion_amount);
  fields("brightness_amplify", glow.brightness_amplify);
  fields("inverse_mask", glow.inverse_mask);
}

template <class F>
void describe(F& fields, states::Bloom& bloom) {
  // The returned version is dropped because the same keys are required whatever it says.
  fields.class_version(bloom, 2);
  fields("enabled", bloom.enabled);
  fields("mask_view", bloom.mask_view);
  fields("basic_size", bloom.basic_size);
  fields("lights_mask_level", bloom.lights_mask_level);
  fields("edges_mask", bloom.edges_mask);
  fields("bloom", bloom.bloom);
  fields("falloff", bloom.falloff);
  fields("saturation", bloom.saturation);
  fields("impact", bloom.impact);
}

template <class F>
void describe(F& fields, HalationExposure& exposure) {
  fields("threshold", exposure.threshold);
  fields("low", exposure.low);
  fields("high", exposure.high);
}

template <class F>
void describe(F& fields, states::Halation& halation) {
  const auto version = fields.class_version(halation, 3);
  fields("enabled", halation.enabled);
  fields("basic_size", halation.basic_size);
  fields("mask_view", halation.mask_view);
  fields("exposure", halation.exposure);
  fields("local_diffusion", halation.local_diffusion);
  fields("hue", halation.hue);
  fields("power", halation.power);
  fields("blue_compensation", halation.blue_compensation);
  fields("global_diffusion", halation.global_diffusion);
  fields("opacity", halation.opacity);
  // A version 1 file leaves the slider as it was, which is 0 in a new record.
  if (version >= 2) fields("smoothness", halation.smoothness);
}

template <class F>
void describe(F& fields, states::TimeCurve& curve) {
  // Versions are kept per type, so in a document that starts with film breath, `exposure` carries
  // the number for `contrast`, `color` and the gate weave's curves as well. Reading must therefore
  // visit the records in the order they were written, or the key is looked for in the wrong curve.
  fields.class_version(curve, 0);
  fields("impact", curve.impact);
}

template <class F>
void describe(F& fields, states::FilmBreath& breath) {
  fields.class_version(breath, 2);
  fields("enabled", breath.enabled);
  fields("period", breath.period);
  fields("length", breath.length);
  fields("exposure", breath.exposure);
  fields("contrast", breath.contrast);
  fields("color", breath.color);
  fields("impact", breath.impact);
}

template <class F>
void describe(F& fields, states::GateWeave& weave) {
  fields.class_version(weave, 2);
  fields("enabled", weave.enabled);
  fields("auto_zoom", weave.auto_zoom);
  fields("period", weave.period);
  fields("length", weave.length);
  // The current frame's pose is saved along with the settings, and reading requires all four
  // numbers.
  fields("scale", weave.scale);
  fields("translate_x", weave.translate_x);
  fields("translate_y", weave.translate_y);
  fields("angle", weave.angle);
  fields("translate_curve_x", weave.translate_curve_x);
  fields("translate_curve_y", weave.translate_curve_y);
  fields("rotate", weave.rotate);
  fields("impact", weave.impact);
}

template <class F>
void describe(F& fields, states::PatchState& patch) {
  // `amount_factor`, `reference_width` and the scale, warp and rotation switches have no key, so
  // reading leaves them alone.
  fields.class_version(patch, 2);
  fields("enabled", patch.enabled);
  fields("id", patch.id);
  fields("name", patch.name);
  fields("amount", patch.amount);
  fields("opacity", patch.opacity);
  fields("scale", patch.scale);
  fields("size_balance", patch.size_balance);
  fields("negative_balance", patch.negative_balance);
  fields("chromaticity", patch.chromaticity);
}

/// False when the key is missing or holds no boolean.
template <class F>
bool read_optional_flag(F& fields, const char* key) try {
  bool flag = false;
  fields(key, flag);
  return flag;
} catch (const cereal::Exception&) {
  return false;
}

template <class F>
void describe(F& fields, states::FilmDamage& damage) {
  const auto version = fields.class_version(damage, 3);
  fields("enabled", damage.enabled);
  fields("opacity", damage.opacity);
  fields("chromaticity", damage.chromaticity);
  fields("total_amount", damage.total_amount);
  fields("period", damage.period);
  fields("length", damage.length);
  // Written in its place after `length` but read apart at the end: no version check tells whether
  // a file holds the key, and a plain read would throw without it.
  if constexpr (!F::reading) fields("period_jitter", damage.period_jitter);
  fields("damage_types", damage.damage_types());
  if (version >= 2) fields("amount_jitter", damage.amount_jitter);
  if (version >= 3) fields("freeze", damage.freeze);
  if constexpr (F::reading) damage.period_jitter = read_optional_flag(fields, "period_jitter");
}

}  // namespace vantorel::json
