#pragma once

#include <cstdint>
#include <string_view>

namespace vantorel {

/// 64-bit FNV-1a. Databases and file names store these values, so `std::hash` would not do.
constexpr std::uint64_t string_hash(std::string_view bytes) noexcept {
  constexpr std::uint64_t offset_basis = 0xcbf29ce484222325;
  constexpr std::uint64_t prime = 0x100000001b3;
  std::uint64_t hash = offset_basis;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * prime;
  return hash;
}

}  // namespace vantorel
