#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Gives each pixel the mean chroma of the window that reaches `size` pixels to either side, along rows and
/// then along columns, and keeps its lightness and alpha. The picture goes into L*a*b* once before each pass,
/// not once for every window that reads a pixel. Only texels where `near` has colour are worked on, and a
/// texel's mean holds where `near` has colour at every texel up to `size` away; elsewhere the picture may
/// hold anything.
void average_chroma(const LaunchContext& context, const Texture& picture, const Texture& near,
                    std::size_t size);

/// Removes the coloured fringes that a lens leaves on edges next to highlights.
class CAReductionKernel : public Stage {
 public:
  /// The chroma average is needed only where the correction reads it, near the fringes. Working it out
  /// everywhere gives the same picture at a higher cost.
  enum class Averaging { near_fringes, everywhere };

  CAReductionKernel(const LaunchContext& context, const State& state,
                    Averaging averaging = Averaging::near_fringes);

 private:
  void run() override;
  Texture find_fringes(const Texture& reduced) const;
  /// Where the chroma average is worked out: colour in any channel.
  Texture near_fringes(const Texture& fringes, std::size_t window) const;

  Averaging averaging_;
};

}  // namespace vantorel
