// Writes the colour-space tables, which are derived and not measured, into one file for the plug-in to embed.
#include <bit>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "tables.h"

namespace vantorel::color_tables {
namespace {

static_assert(std::endian::native == std::endian::little);

template <class T>
void write(std::ostream& file, const T& data) {
  file.write(reinterpret_cast<const char*>(&data), sizeof data);
}

/// The lattice size and the channel count, then RGBA floats with red running fastest.
void write_block(std::ostream& file, const Table& table) {
  using Rgba = std::array<float, 4>;
  write(file, std::array<std::uint64_t, 2>{points, Rgba().size()});
  for (int blue = 0; blue < points; ++blue) {
    for (int green = 0; green < points; ++green) {
      for (int red = 0; red < points; ++red) {
        const auto [r, g, b] = table({double(red), double(green), double(blue)});
        write(file, Rgba{float(r), float(g), float(b), 1});
      }
    }
  }
}

}  // namespace
}  // namespace vantorel::color_tables

int main(int argc, char** argv) {
  using namespace vantorel::color_tables;
  if (argc != 2) {
    std::cerr << "Usage: generate_color_tables <output file>\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary);
  for (const Table& table : all_tables()) write_block(file, table);
  if (file.flush()) return 0;
  std::cerr << "Could not write " << argv[1] << '\n';
  return 1;
}
