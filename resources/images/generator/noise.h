#pragma once

#include "geometry.h"
#include "random.h"

namespace vantorel::artwork {

/// A smooth random field between -1 and 1. Each octave adds detail of half the size and half the strength.
class Noise {
 public:
  Noise(Random& random, float wavelength, int octaves = 1)
      : seed_(random.next()), frequency_(1 / wavelength), octaves_(octaves) {}

  float operator()(Point point) const;
  float operator()(float position) const { return (*this)(Point{position, 0}); }

 private:
  std::uint64_t seed_;
  float frequency_;
  int octaves_;
};

}  // namespace vantorel::artwork
