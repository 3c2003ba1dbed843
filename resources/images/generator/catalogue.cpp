/*
 * Lists the embedded images without drawing them. Each entry pairs a table and a subject with a
 * closure that draws the picture when it is called later with random numbers. The helpers append
 * to one list, so the order of the calls and of their arguments is the order within each table.
 * Since entries with one subject share one image, a subject must name everything that its drawing
 * depends on.
 */
#include "catalogue.h"

#include "damage.h"
#include "gate_frame.h"
#include "legend.h"
#include "perforations.h"

namespace vantorel::artwork {
namespace {

using Entries = std::vector<CatalogueEntry>;

constexpr int gate_variants = 10;

// The standard punches. On 35 mm, camera negative has the barrel-shaped BH hole and print stock the KS hole.
constexpr Punch punch_super_8{0.914f, 1.143f, 0.13f};
constexpr Punch punch_16{1.829f, 1.27f, 0.25f};
constexpr Punch punch_bh{2.794f, 1.854f, 0.06f, true};
constexpr Punch punch_ks{2.794f, 1.981f, 0.51f};

constexpr Gauge gauge_super_8{"super 8", punch_super_8, punch_super_8, 4.234f, 1, false, 462};
constexpr Gauge gauge_16{"16 mm", punch_16, punch_16, 7.62f, 1, true, 286};
constexpr Gauge gauge_35_four{"35 mm 4-perf", punch_bh, punch_ks, 4.75f, 4, false, 378};
constexpr Gauge gauge_35_three{"35 mm 3-perf", punch_bh, punch_ks, 4.75f, 3, false, 382};
constexpr Gauge gauge_65{"65 mm 5-perf", punch_ks, punch_ks, 4.75f, 5, false, 352};

struct GateDesign {
  GateFormat format;
  Gauge gauge;
  /// The corner radii of the three shapes, in pixels.
  int normal;
  int sharp;
  int rounded;
};

// The largest comes first, so that no thread is left drawing it alone at the end.
constexpr GateDesign gate_designs[] = {
    {gate_formats::ultra_panavision_65mm, gauge_65, 75, 16, 250},
    {gate_formats::super_8mm, gauge_super_8, 100, 16, 300},
    {gate_formats::standard_16mm, gauge_16, 60, 12, 175},
    {gate_formats::super_16mm, gauge_16, 75, 12, 200},
    {gate_formats::ultra_16mm, gauge_16, 60, 12, 200},
    {gate_formats::super_35mm, gauge_35_four, 60, 12, 175},
    {gate_formats::widescreen_35mm, gauge_35_three, 60, 12, 175},
};
// A format added to the shared list stops the build here until it has a design.
static_assert(std::size(gate_designs) == gate_formats::all.size());

// The spaces keep the numbers apart: "empty" with {12, 8} gives "empty 12 8", while {1, 28} gives
// "empty 1 28".
std::string describe(std::string_view kind, std::initializer_list<int> measures) {
  std::string subject(kind);
  for (const int measure : measures) subject += ' ' + std::to_string(measure);
  return subject;
}

// The variant's number ends the subject and so changes the seed. The drawing itself is the same
// closure each time.
void add_variants(Entries& entries, const CatalogueEntry& entry, int count) {
  for (int variant = 0; variant < count; ++variant) {
    entries.push_back({entry.table, describe(entry.subject, {variant}), entry.draw});
  }
}

void add_gate(Entries& entries, const GateDesign& design) {
  const GateFormat& format = design.format;
  const std::string prefix(format.name);
  // This text also seeds the camera's random numbers. It leaves out the corner radius and the
  // variant, so all three shapes and all their variants start from the same filed outline.
  const std::string aperture =
      describe("aperture", {format.frame_width, format.frame_height, format.window_left, format.window_right,
                            format.window_top, format.window_bottom});

  for (const auto& shape : {std::pair{"_neat_normal_images", design.normal},
                            {"_neat_sharp_images", design.sharp},
                            {"_neat_rounded_images", design.rounded}}) {
    // The closure outlives this call, so it has to copy the format, the shape and the aperture
    // text. A reference would dangle by the time the image is drawn.
    const auto draw = [=](Random& random) {
      return draw_gate_frame(format, shape.second, Random(aperture), random);
    };
    add_variants(entries, {prefix + shape.first, describe(aperture, {shape.second}), draw}, gate_variants);
  }
  // Nothing random goes into an empty frame, so one entry is enough, and formats of equal size
  // share it.
  entries.push_back({prefix + "_empty_images", describe("empty", {format.frame_width, format.frame_height}),
                     [=](Random&) { return draw_empty_frame(format); }});

  for (const auto& strip : {std::pair{"_negative_perforation_images", Polarity::negative},
                            {"_positive_perforation_images", Polarity::positive}}) {
    const auto draw = [=](Random& random) {
      return draw_perforations(format, design.gauge, strip.second, random);
    };
    // Formats of one gauge share a strip if its width, height and polarity agree. Any further
    // property of the format that alters the strip has to be added here.
    const std::string subject = describe(
        design.gauge.name, {format.perforation_width, format.frame_height, static_cast<int>(strip.second)});
    add_variants(entries, {prefix + strip.first, subject, draw}, gate_variants);
  }
}

void add_damage(Entries& entries, const char* table, void (*draw_marks)(Canvas&, Random&), int count_per_size,
                std::initializer_list<std::pair<int, int>> sizes) {
  for (const auto& size : sizes) {
    const auto draw = [=](Random& random) {
      Canvas canvas(size.first, size.second);
      draw_marks(canvas, random);
      return canvas.to_patch();
    };
    add_variants(entries, {table, describe(table, {size.first, size.second}), draw}, count_per_size);
  }
}

// The three tables get the same subject, and with it the same image.
void add_legend(Entries& entries, const std::string& layer, Png (*draw)()) {
  for (const char* size_class : {"_1k", "_4k", "_8k"}) {
    entries.push_back({layer + size_class, layer, [=](Random&) { return draw(); }});
  }
}

}  // namespace

// Each of the seven gates adds 3 * 10 frames, 1 empty frame and 2 * 10 strips, or 51 entries.
std::vector<CatalogueEntry> catalogue() {
  Entries entries;
  for (const GateDesign& design : gate_designs) add_gate(entries, design);
  add_legend(entries, "falsecolor_gradient", draw_legend_gradient);
  add_legend(entries, "falsecolor_scale", draw_legend_scale);
  add_damage(entries, "dust_images", draw_dust, 200, {{128, 128}, {16, 16}, {32, 32}, {64, 64}});
  add_damage(entries, "hairs_images", draw_hair, 200, {{128, 128}, {256, 256}, {64, 64}});
  add_damage(entries, "scratches_images", draw_scratch, 50, {{256, 1024}, {64, 128}, {128, 256}, {128, 512}});
  return entries;
}

}  // namespace vantorel::artwork
