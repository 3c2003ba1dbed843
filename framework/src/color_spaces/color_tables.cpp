#include "vantorel/framework/color_spaces/color_tables.h"

namespace vantorel {
namespace detail {

constexpr std::uint32_t table_points = 65;
constexpr std::uint32_t table_channels = 4;

/// What the generator writes for each table.
struct ColorTableBlock {
  std::uint64_t size;
  std::uint64_t channels;
  float values[table_points * table_points * table_points * table_channels];
};

extern "C" const ColorTableBlock vantorel_color_tables[8];

}  // namespace detail

namespace {

// Only addresses are taken, so a table's pages stay on disk until a frame needs them.
constexpr StreamSpaceLut table(int position) {
  return {true, detail::table_points, detail::table_channels, detail::vantorel_color_tables[position].values};
}

}  // namespace

constinit const StreamSpaceLut aces_cct_ap1_forward = table(0);
constinit const StreamSpaceLut aces_cct_ap1_inverse = table(1);
constinit const StreamSpaceLut dvr_wg_rec709_forward = table(2);
constinit const StreamSpaceLut dvr_wg_rec709_inverse = table(3);
constinit const StreamSpaceLut dvr_wg_intermediate_forward = table(4);
constinit const StreamSpaceLut dvr_wg_intermediate_inverse = table(5);
constinit const StreamSpaceLut cineon_log_forward = table(6);
constinit const StreamSpaceLut cineon_log_inverse = table(7);

const StreamSpace& cineon_print_log_space() {
  static const StreamSpace space{.transform_lut = {false, cineon_log_forward, cineon_log_inverse},
                                 .id = "cineon_print_log",
                                 .name = "Cineon Film Log"};
  return space;
}

}  // namespace vantorel
