/*
 * Splits launches into blocks and binds a stream space as a kernel argument. A launch is rounded
 * up to whole blocks, whose shape follows from the largest block size that the encoder reports. A
 * stream space is first copied into a packed record of fixed layout, which is then bound as plain
 * bytes.
 */
#include "vantorel/gpu/command_encoder.h"

#include <algorithm>

#include "vantorel/core/stream_space.h"

namespace vantorel {
namespace {

// The block's area stays within the limit, except that a limit of 0 gives 1 by 1. A limit of 100
// gives 16 by 6, and 1024 gives 64 by 16.
CommandEncoder::Size block_for(std::size_t max_block_size) {
  if (max_block_size < 16) return {std::max<std::size_t>(max_block_size, 1), 1};
  if (max_block_size <= 256) return {16, max_block_size / 16};
  if (max_block_size <= 1024) return {max_block_size / 16, 16};
  return {max_block_size / 32, 32};
}

struct PackedLut {
  explicit PackedLut(const StreamSpaceLut& lut)
      : enabled(lut.enabled), size(lut.size), channels(lut.channels) {}

  std::uint32_t enabled, size, channels;
};

#pragma pack(push, 1)
struct PackedStreamSpace {
  std::int32_t type;
  bool expandable;
  bool function_is_identity;
  StreamSpace::Matrix forward_matrix, inverse_matrix;
  VNTL_GammaParameters gamma;
  VNTL_LogParameters log;
  // Fills offsets 206 and 207, so that the 32-bit fields after it start at a multiple of four.
  std::uint16_t padding;
  std::uint32_t lut_is_identity;
  PackedLut forward, inverse;
};
#pragma pack(pop)
static_assert(sizeof(PackedStreamSpace) == 236 && offsetof(PackedStreamSpace, lut_is_identity) == 208);

}  // namespace

CommandEncoder::ComputeSize CommandEncoder::compute_launch_size(const Size& size) const {
  const Size block = block_for(get_max_block_size());
  // With blocks of 16 by 16, a size of 1920 by 1080 needs 120 columns and 68 rows. The launch then
  // covers 1920 by 1088, past the last row of the picture.
  const std::size_t columns = (size.width + block.width - 1) / block.width;
  const std::size_t rows = (size.height + block.height - 1) / block.height;
  return {{columns * block.width, rows * block.height, size.depth}, block, columns * rows};
}

void CommandEncoder::set(const StreamSpace& space, int index) {
  const auto& function = space.transform_func;
  const auto& tables = space.transform_lut;
  const PackedStreamSpace record{space.type,
                                 space.expandable,
                                 function.is_identity,
                                 function.cs_forward_matrix,
                                 function.cs_inverse_matrix,
                                 function.cs_params.gamma,
                                 function.cs_params.log,
                                 0,
                                 tables.is_identity,
                                 PackedLut(tables.forward),
                                 PackedLut(tables.inverse)};
  set(&record, sizeof record, index);
}

}  // namespace vantorel
