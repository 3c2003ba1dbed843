#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Gives each pixel the mean chroma of the window that reaches `size` pixels to either side, along rows and
/// then along columns, and keeps its lightness and alpha. The picture goes into L*a*b* once before each pass,
/// not once for every window that reads a pixel.
void average_chroma(const LaunchContext& context, const Texture& picture, std::size_t size);

/// Removes the coloured fringes that a lens leaves on edges next to highlights.
class CAReductionKernel : public Stage {
 public:
  CAReductionKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  Texture find_fringes(const Texture& reduced) const;
};

}  // namespace vantorel
