#pragma once

#include "vantorel/gpu/kernel.h"

namespace vantorel {

/// Re-encodes the picture from the curve of Rec. 709 to that of sRGB, which the film profiles expect.
class FilmNormalizeKernel : public Kernel {
 public:
  /// With `direction` set it encodes for Rec. 709 and decodes as sRGB instead.
  FilmNormalizeKernel(const LaunchContext& context, bool direction);

 private:
  void setup(CommandEncoder& encoder) override;

  bool direction_;
};

}  // namespace vantorel
