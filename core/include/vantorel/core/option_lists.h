#pragma once

#include <array>

// Fixed choices. An option's position is its value in the state and in saved projects.
namespace vantorel {

inline constexpr std::array color_mode_names{"Normal", "Luma"};
inline constexpr std::array perforation_mode_names{"Negative", "Positive", "OFF"};
inline constexpr std::array film_orientation_names{"Vertical", "Horizontal"};
inline constexpr std::array lut_size_names{"Small (17x17x17)", "Normal (33x33x33)"};
inline constexpr std::array color_chart_names{"SG140, R0 (Ostrel Lab)", "SG96, R0 (Ostrel Lab)",
                                              "CC24 Passport"};

}  // namespace vantorel
