/*
 * Serves the image tables out of the pack that is linked into the module. Each accessor fills a
 * function-local static on its first call, which C++ makes safe between threads, and later calls
 * return the same object. Filling it scans the pack's entries for a table name and collects views
 * of the PNG bytes, so no image is copied.
 */
#include "vantorel/resources/image_tables.h"

#include <cstring>
#include <map>
#include <string>

#include "pack_format.h"

extern "C" const unsigned char vantorel_image_pack[];

namespace vantorel {
namespace {

// Copies the record out, because a byte array promises no alignment for it.
template <class Record>
Record read_record(std::size_t offset) {
  Record record;
  std::memcpy(&record, vantorel_image_pack + offset, sizeof record);
  return record;
}

// Keeps the order of the pack, and gives an empty table for a name that no entry has.
ImageTable read_table(std::string_view name) {
  ImageTable table;
  const auto count = read_record<PackEntryCount>(0);
  for (std::size_t index = 0; index < count; ++index) {
    // The entries follow the 4-byte count, so entry 2 starts at 4 + 2 * 64 = 132.
    const auto entry = read_record<PackEntry>(sizeof count + index * sizeof(PackEntry));
    if (name == entry.table) table.emplace_back(vantorel_image_pack + entry.offset, entry.size);
  }
  return table;
}

std::map<std::string_view, GateImages> read_gate_tables() {
  std::map<std::string_view, GateImages> gates;
  for (const GateFormat& format : gate_formats::all) {
    const auto table = [&](const char* role) { return read_table(std::string(format.name) + role); };
    // The keys are views of the string literals in `gate_formats`, so they outlive the map.
    gates[format.name] = {table("_neat_normal_images"),          table("_neat_sharp_images"),
                          table("_neat_rounded_images"),         table("_empty_images"),
                          table("_negative_perforation_images"), table("_positive_perforation_images")};
  }
  return gates;
}

// Each name is a table of one image, and its position is its size class.
NamedImageTable read_named_table(std::initializer_list<std::string_view> names) {
  NamedImageTable table;
  for (const std::string_view name : names) {
    // The size is read before the element is added, so the first name gets class 0. A name that
    // the pack lacks throws `std::out_of_range`.
    table.push_back({static_cast<int>(table.size()), name, read_table(name).at(0)});
  }
  return table;
}

}  // namespace

const ImageTable& dust_images() {
  static const ImageTable table = read_table("dust_images");
  return table;
}

const ImageTable& hairs_images() {
  static const ImageTable table = read_table("hairs_images");
  return table;
}

const ImageTable& scratches_images() {
  static const ImageTable table = read_table("scratches_images");
  return table;
}

const GateImages& gate_images(const GateFormat& format) {
  static const auto gates = read_gate_tables();
  // Only the name is looked up; the format's measures play no part.
  return gates.at(format.name);
}

const NamedImageTable& false_color_gradient_images() {
  static const NamedImageTable table =
      read_named_table({"falsecolor_gradient_1k", "falsecolor_gradient_4k", "falsecolor_gradient_8k"});
  return table;
}

const NamedImageTable& false_color_scale_images() {
  static const NamedImageTable table =
      read_named_table({"falsecolor_scale_1k", "falsecolor_scale_4k", "falsecolor_scale_8k"});
  return table;
}

}  // namespace vantorel
