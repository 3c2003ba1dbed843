#pragma once

#include <bit>
#include <cstdint>

// An image pack holds the number of its entries, then the entries, then the PNG files.
namespace vantorel {

using PackEntryCount = std::uint32_t;

/// One image. The entries of a table stand in its order, and several may point at the same file.
struct PackEntry {
  char table[56];        ///< Padded with at least one zero.
  std::uint32_t offset;  ///< From the start of the pack.
  std::uint32_t size;
};

// A cross build embeds the pack of a native one.
static_assert(sizeof(PackEntry) == 64 && std::endian::native == std::endian::little);

}  // namespace vantorel
