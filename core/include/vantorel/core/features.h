#pragma once

#include <cstdint>

namespace vantorel {

struct State;

/// A set of the bits below: which effects an edition has, or which of them start switched on.
using FeatureMask = std::uint32_t;

namespace feature {
constexpr FeatureMask input = 0x1;
constexpr FeatureMask camera_profile = 0x2;
constexpr FeatureMask ca_reduction = 0x4;
constexpr FeatureMask film_profile = 0x8;
constexpr FeatureMask film_expand = 0x10;
constexpr FeatureMask print = 0x20;
constexpr FeatureMask print_media = 0x40;
constexpr FeatureMask color_head = 0x80;
constexpr FeatureMask grain = 0x100;
constexpr FeatureMask halation = 0x200;
constexpr FeatureMask halation_variant = 0x400;
constexpr FeatureMask bloom = 0x800;
constexpr FeatureMask vignette = 0x1000;
constexpr FeatureMask monitor_colors = 0x2000;
constexpr FeatureMask film_breath = 0x4000;
constexpr FeatureMask gate_weave = 0x8000;
constexpr FeatureMask output = 0x10000;
constexpr FeatureMask lut_export = 0x20000;
constexpr FeatureMask film_compression = 0x40000;
constexpr FeatureMask developer = 0x80000;
constexpr FeatureMask film_damage = 0x100000;
constexpr FeatureMask overscan = 0x200000;
constexpr FeatureMask blur = 0x40000000;
constexpr FeatureMask color_checker = 0x80000000;

/// Film breath acts through the print and the colour head, so it brings their panel with it.
constexpr FeatureMask print_group = print | color_head | film_breath;
}  // namespace feature

constexpr bool has_any(FeatureMask mask, FeatureMask features) { return (mask & features) != 0; }

/// Marks each effect of the state as available or not.
void apply_feature_mask(State& state, FeatureMask mask);

}  // namespace vantorel
