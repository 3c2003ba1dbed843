/*
 * Writes the settings of the source, the negative and the print as JSON, with one `describe`
 * overload per record. Larger records hand their parts to `Fields`, which opens a node and calls
 * the overload for the part, so `Print` reaches its colour head and, from there, the blending. A
 * version goes only into the first record of its type in a document, so the order of writing
 * decides where it appears.
 */
#pragma once

#include "json/values.h"
#include "vantorel/core/states/input.h"
#include "vantorel/core/states/print.h"

// The way from the footage through the negative to the print. These records are only ever written.
namespace vantorel::json {

template <class F>
void describe(F& fields, states::CLutFile& file) {
  fields("id", file.id);
  fields("is_exist", file.is_exist);
  fields("normalize", file.normalize);
  fields("id_hash", file.id_hash);
  fields("local_path", file.local_path);
  fields("cache_dir_path", file.cache_dir_path);
  fields("storage_dir_path", file.storage_dir_path);
  // Each hash is computed from its path at the moment of writing, so the two agree in the output.
  // `Fields` takes a value by non-const reference, hence the local variable: a temporary could not
  // be passed.
  const auto hash_of = [&](const char* key, const std::string& path) {
    std::uint64_t hash = string_hash(path);
    fields(key, hash);
  };
  hash_of("path_hash", file.local_path);
  hash_of("cache_dir_hash", file.cache_dir_path);
  hash_of("storage_dir_hash", file.storage_dir_path);
}

template <class F>
void describe(F& fields, states::Camera::Exposure& exposure) {
  // Version 0 is written like any other: the key depends on the type being new to the document,
  // not on the number.
  fields.class_version(exposure, 0);
  fields("enabled", exposure.enabled);
  // With `delim` written too, the slider's value can be recovered: a compensation of 0.5 times 4
  // is 2.
  fields("compensation", exposure.compensation);
  fields("min", exposure.min);
  fields("max", exposure.max);
  fields("delim", exposure.delim);
}

template <class F>
void describe(F& fields, states::Camera& camera) {
  fields.class_version(camera, 2);
  fields("enabled", camera.enabled);
  fields("profile", camera.profile);
  fields("exposure", camera.exposure);
}

template <class F>
void describe(F& fields, states::CAReduction& reduction) {
  fields.class_version(reduction, 1);
  fields("enabled", reduction.enabled);
  fields("basic_size", reduction.basic_size);
  fields("amount", reduction.amount);
  fields("details", reduction.details);
}

template <class F>
void describe(F& fields, states::WhiteBalance& balance) {
  fields.class_version(balance, 1);
  fields("temperature", balance.temperature);
  fields("tint", balance.tint);
}

template <class F>
void describe(F& fields, states::Developer& developer) {
  // `include` has no key, like `available` in the camera and input records.
  fields.class_version(developer, 2);
  fields("enabled", developer.enabled);
  fields("contrast", developer.contrast);
  fields("midtone_point", developer.midtone_point);
  fields("color_contrast", developer.color_contrast);
  fields("color_boost", developer.color_boost);
}

template <class F>
void describe(F& fields, states::Input& input) {
  fields.class_version(input, 8);
  fields("enabled", input.enabled);
  // The dotted names are flat keys in the input's node. Only the space's identity and flags are
  // written: the matrices, curve parameters and tables are left out, the tables being views by
  // pointer that mean nothing outside the process. `default_space` is left out too.
  fields("space.type", input.space.type);
  fields("space.id", input.space.id);
  fields("space.name", input.space.name);
  fields("space.expandable", input.space.expandable);
  fields("space.transform_func.is_identity", input.space.transform_func.is_identity);
  fields("space.transform_lut.is_identity", input.space.transform_lut.is_identity);
  fields("camera", input.camera);
  fields("ca_reduction", input.ca_reduction);
  fields("wb", input.wb);
  fields("precision_half", input.precision_half);
  fields("space_active", input.space_active);
  fields("developer", input.developer);
}

template <class F>
void describe(F& fields, states::FilmProfile& film) {
  // Serves `print_media` as well: if another film profile was written earlier in the document, the
  // print's one carries no version key.
  fields.class_version(film, 3);
  fields("enabled", film.enabled);
  fields("iso_index", film.iso_index);
  fields("compression_impact", film.compression_impact);
  fields("compression_enabled", film.compression_enabled);
  fields("profile", film.profile);
  fields("compensate_paper", film.compensate_paper);
}

template <class F>
void describe(F& fields, states::FilmCompression& compression) {
  fields.class_version(compression, 1);
  fields("enabled", compression.enabled);
  fields("impact", compression.impact);
  fields("white_point", compression.white_point);
  fields("range", compression.range);
  fields("color_density", compression.color_density);
}

template <class F>
void describe(F& fields, ClippingRange& range) {
  fields("low", range.low);
  fields("high", range.high);
}

template <class F>
void describe(F& fields, states::Expand& expand) {
  fields.class_version(expand, 2);
  fields("enabled", expand.enabled);
  fields("auto_enabled", expand.auto_enabled);
  fields("blacks", expand.blacks);
  fields("whites", expand.whites);
  // Flat keys again, with no node for `value`.
  fields("value.mode", expand.value.mode);
  fields("value.impact", expand.value.impact);
  fields("clipping", expand.clipping);
}

template <class F>
void describe(F& fields, states::ColorHead::Blending& blending) {
  fields.class_version(blending, 0);
  // Saved as the number of a `VNTL_BlendingMode`, so renumbering that enumeration changes what
  // existing output means.
  fields("mode", blending.mode);
  fields("opacity", blending.opacity);
}

template <class F>
void describe(F& fields, states::ColorHead& head) {
  fields.class_version(head, 2);
  fields("enabled", head.enabled);
  // The slider is passed whole, not as the mapped number, which for 25 would be -1 + 2 * 75 / 100
  // = 0.5.
  fields("yellow", head.yellow);
  fields("magenta", head.magenta);
  fields("cyan", head.cyan);
  fields("preserve_exposure", head.preserve_exposure);
  fields("blending", head.blending);
  fields("preserve_density", head.preserve_density);
  fields("colors_gang", head.colors_gang);
}

template <class F>
void describe(F& fields, states::SplitToning& toning) {
  fields.class_version(toning, 2);
  fields("enabled", toning.enabled);
  fields("shadows", toning.shadows);
  fields("midtones", toning.midtones);
  fields("highlights", toning.highlights);
}

template <class F>
void describe(F& fields, states::Print& print) {
  fields.class_version(print, 5);
  fields("enabled", print.enabled);
  fields("print_density", print.print_density);
  fields("exposure", print.exposure);
  fields("tonal_contrast", print.tonal_contrast);
  fields("color_density", print.color_density);
  fields("saturation", print.saturation);
  fields("print_film_emulation", print.print_film_emulation);
  // A number from `VNTL_PrintExposureModel`, tied to that enumeration's numbering in the same way
  // as the blending mode.
  fields("print_model", print.print_model);
  fields("color_head", print.color_head);
  fields("cineon_print_space", print.cineon_print_space);
  fields("print_media", print.print_media);
  fields("toning", print.toning);
}

}  // namespace vantorel::json
