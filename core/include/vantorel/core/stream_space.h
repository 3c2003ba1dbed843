#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vantorel/core/shared_types.h"

namespace vantorel {

/// A view of a 3-D table that lives as long as the process: red fastest, then green, then blue.
struct StreamSpaceLut {
  bool enabled = false;
  std::uint32_t size = 0;  ///< Points per axis.
  std::uint32_t channels = 0;
  const float* data = nullptr;

  bool operator==(const StreamSpaceLut&) const = default;
};

/// How footage is encoded. The inverse direction leads into the working encoding, the forward one out of it.
struct StreamSpace {
  using Matrix = std::array<float, 16>;
  static constexpr Matrix identity_matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr std::array<float, 4> placeholder_point{};
  static constexpr StreamSpaceLut identity_lut{false, 1, 4, placeholder_point.data()};

  struct TransformFunc {
    struct Parameters {
      VNTL_GammaParameters gamma{};
      VNTL_LogParameters log{};
    };
    bool is_identity = true;
    Matrix cs_forward_matrix = identity_matrix;
    Matrix cs_inverse_matrix = identity_matrix;
    Parameters cs_params;
  };

  struct TransformLut {
    bool is_identity = true;
    StreamSpaceLut forward = identity_lut;
    StreamSpaceLut inverse = identity_lut;
  };

  int type = VNTL_ColorSpace;  ///< A `VNTL_StreamSpace_Type`.
  bool expandable = false;
  TransformFunc transform_func;
  TransformLut transform_lut;
  std::string id = "rec_709_g22";
  std::string name = "Rec.709";
};

}  // namespace vantorel
