/*
 * Builds the definitions of the built-in film gates from one constant row each. define_gate()
 * joins a row to the image tables of its format, lays out the corners of the window and makes four
 * shapes and two perforation presets. Rows hold what differs between gates, while the names and
 * most ids of the shapes are written in define_gate(). Presets point at the image tables, so those
 * must outlive the definitions.
 */
#include "overscan/gate_table.h"

#include <array>

namespace vantorel {
namespace {

// The edges of the film that have perforations, before a flip.
enum class Sides { left, right, both };

// Rows are filled in by position, so moving a field here changes what the values in each row mean.
struct GateRow {
  const char* id;
  const char* caption;
  float aspect_ratio;
  GateFormat format;
  float exposure_offset;
  Sides perforated;
  const char* perforation_name;
  const char* perforation_id;
  // One for each shape, in the order define_gate() lists them: for Super 8mm, 100 for normal, 25
  // for sharp, 300 for rounded and 0 for OFF.
  std::array<float, 4> shape_values;
  // Used by the rows that end with shape_values.
  const char* sharp_shape_id = "film_gate_neat_sharp";
};

// Saved projects and presets hold the order and the ids, the capital in Super 16's sharp shape included.
// clang-format off
constexpr GateRow gate_rows[] = {
    {"film_gates_super_8mm_133", "Super 8mm 1.33:1", 1.33f, gate_formats::super_8mm, 0,
     Sides::left, "Film Perforations Super 8mm", "film_perforations_super_8mm_133",
     {100, 25, 300, 0}},
    {"film_gates_standard_16mm_137", "Standard 16mm 1.37:1", 1.37f, gate_formats::standard_16mm, 0,
     Sides::both, "Film Perforation Standard 16mm", "film_perforations_standard_16mm_137",
     {50, 25, 175, 0}},
    {"film_gates_super_16mm_166", "Super 16mm 1.66:1", 1.66f, gate_formats::super_16mm, 0,
     Sides::left, "Film Perforation Ultra 16mm", "film_perforations_standard_16mm_166",
     {75, 25, 200, 0}, "film_gate_neat_Sharp"},
    {"film_gates_ultra_16mm_185", "Ultra 16mm 1.85:1", 1.85f, gate_formats::ultra_16mm, 0,
     Sides::right, "Film Perforation Ultra 16mm", "film_perforations_ultra_16mm_185",
     {50, 25, 200, 0}},
    {states::default_gate_id, "Super 35mm 1.37:1", 1.37f, gate_formats::super_35mm, 1,
     Sides::both, "Film Perforations Academy Super 35mm", "film_perforations_academy_super_35mm_137",
     {50, 25, 175, 0}},
    {"film_gates_widescreen_35mm_185", "Widescreen 35mm 1.85:1", 1.85f, gate_formats::widescreen_35mm, 1,
     Sides::both, "Film Perforations Widescreen 35mm", "film_perforations_widescreen_35mm_185",
     {50, 25, 175, 0}},
    {"film_gates_ultra_panavision_65mm_276", "Ultra Panavision 65mm 2.76:1", 2.76f,
     gate_formats::ultra_panavision_65mm, 1,
     Sides::both, "Film Perforations Ultra Panavision 65mm", "film_perforations_ultra_panavision_65mm_276",
     {0, 25, 75, 250}},
};
// clang-format on

GateWindow window_of(const GateFormat& format) {
  // Braces do not let an int variable narrow to float, hence the casts.
  const auto point = [](int x, int y) { return math::float2{static_cast<float>(x), static_cast<float>(y)}; };
  return {.frame_size = point(format.frame_width, format.frame_height),
          .top_left = point(format.window_left, format.window_top),
          .bottom_left = point(format.window_left, format.window_bottom),
          .bottom_right = point(format.window_right, format.window_bottom),
          .top_right = point(format.window_right, format.window_top)};
}

OverscanBundleDefinition define_gate(const GateRow& row) {
  const GateImages& images = gate_images(row.format);
  // The table's address is kept, and GateCache tells tables apart by it, so a copy of a table
  // would count as another one with its own variants and layers.
  const auto shape = [](const char* name, const char* id, const ImageTable& table, float value) {
    return PatchPreset{.state = {.name = name, .id = id}, .images = &table, .preset_value = value};
  };
  // The value for both sides differs from right and from left, so it sets both flags, while left
  // sets only the first. The negative and positive presets share name, id and sides and differ in
  // their images.
  const auto perforation = [&](const ImageTable& table) {
    return PatchPreset{.state = {.name = row.perforation_name, .id = row.perforation_id},
                       .images = &table,
                       .left = row.perforated != Sides::right,
                       .right = row.perforated != Sides::left};
  };
  return {
      .id = row.id,
      .caption = row.caption,
      .tags = {0, 1},
      .aspect_ratio = row.aspect_ratio,
      .window = window_of(row.format),
      .shapes = {shape("Neat Normal", states::default_gate_shape_id, images.neat_normal, row.shape_values[0]),
                 shape("Neat Sharp", row.sharp_shape_id, images.neat_sharp, row.shape_values[1]),
                 shape("Neat Rounded", "film_gate_neat_rounded", images.neat_rounded, row.shape_values[2]),
                 shape("OFF", "film_gate_empty", images.empty, row.shape_values[3])},
      .perforation_negative = perforation(images.negative_perforation),
      .perforation_positive = perforation(images.positive_perforation),
      .exposure_offset = row.exposure_offset};
}

}  // namespace

std::vector<OverscanBundleDefinition> gate_table() {
  std::vector<OverscanBundleDefinition> gates;
  for (const GateRow& row : gate_rows) gates.push_back(define_gate(row));
  return gates;
}

}  // namespace vantorel
