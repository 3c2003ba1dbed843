#pragma once

#include <string>

namespace vantorel::ofx::identity {

/// Saved projects find the effect by it, and it names the user's folder. Both builds share it.
inline constexpr char identifier[] = "com.vantorel.film_vegas_vexa.v7";
inline constexpr char name[] = "Vantorel Vexa Vegas";
inline constexpr char description[] = "Vantorel Vexa OFX Plugin is a tool for realistic film emulation.";
inline constexpr char grouping[] = "Film Emulation";

constexpr int major_version = 7;
constexpr int minor_version = 4;
constexpr int micro_version = 2;
constexpr int build_number = 614;

inline std::string label() {
  return std::string(name) + ' ' + std::to_string(major_version) + '.' + std::to_string(minor_version) + '.' +
         std::to_string(micro_version);
}

}  // namespace vantorel::ofx::identity
