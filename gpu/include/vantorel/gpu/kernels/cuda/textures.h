#pragma once

#include <cstdint>

// A texture as a CUDA kernel receives it. Host code fills these records; the reserved bytes keep their layout
// that of the kernel library's binary interface.
namespace nvcc {

struct texture1d {
  std::uint64_t reserved_head;
  std::uint64_t texture_;
  std::uint64_t surface_;
  std::uint64_t width_;
  bool normalized_;
  std::uint64_t reserved_tail[5];
};

struct texture2d {
  std::uint64_t reserved_head;
  std::uint64_t texture_normalized_;
  std::uint64_t surface_;
  std::uint64_t width_;
  std::uint64_t height_;
  bool normalized_;
  bool half_;  ///< Channels are 16-bit integers that hold the bits of half floats.
  std::uint64_t element_size_;
  std::uint64_t reserved_tail[5];
};

struct texture3d {
  std::uint64_t reserved_head;
  std::uint64_t texture_;
  std::uint64_t surface_;
  std::uint64_t width_;
  std::uint64_t height_;
  std::uint64_t depth_;
  bool normalized_;
  bool half_;
  std::uint64_t element_size_;
  std::uint64_t reserved_tail[5];
};

static_assert(sizeof(texture1d) == 80 && sizeof(texture2d) == 96 && sizeof(texture3d) == 104);

}  // namespace nvcc
