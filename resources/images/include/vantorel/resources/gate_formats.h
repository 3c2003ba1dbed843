#pragma once

#include <array>
#include <string_view>

// The measures of each film format, in pixels of its frame images. The image generator draws from them and
// the gate table declares them, so the picture always lands in the window that was drawn.
namespace vantorel {

struct GateFormat {
  std::string_view name;  ///< The prefix of its image tables' names.
  int frame_width;
  int frame_height;  ///< One pull-down of film, so frames join when they are stacked.
  int window_left;
  int window_right;
  int window_top;
  int window_bottom;
  int perforation_width;  ///< The perforation images are as high as the frame.
};

namespace gate_formats {

inline constexpr GateFormat super_8mm{"super_8mm", 4096, 2254, 780, 3640, 50, 2204, 1077};
inline constexpr GateFormat standard_16mm{"standard_16mm", 4096, 2254, 620, 3490, 50, 2204, 663};
inline constexpr GateFormat super_16mm{"super_16mm", 4420, 2254, 580, 4260, 50, 2204, 663};
inline constexpr GateFormat ultra_16mm{"ultra_16mm", 4096, 2254, 380, 3740, 200, 2050, 663};
inline constexpr GateFormat super_35mm{"super_35mm", 4096, 2254, 620, 3490, 50, 2204, 791};
inline constexpr GateFormat widescreen_35mm{"widescreen_35mm", 4096, 1654, 624, 3490, 36, 1616, 790};
inline constexpr GateFormat ultra_panavision_65mm{
    "ultra_panavision_65mm", 8400, 2808, 590, 7800, 50, 2750, 790};

inline constexpr std::array all{super_8mm,  standard_16mm,   super_16mm,           ultra_16mm,
                                super_35mm, widescreen_35mm, ultra_panavision_65mm};

}  // namespace gate_formats
}  // namespace vantorel
