#ifndef VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H
#define VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H

/// A pixel takes the mean of this many texels of the grain along each axis, about its centre.
enum { film_grain_taps = 3 };

/// The generator may write this many texels more on either side of a pixel's taps, where the pixel's centre
/// lies within a rounding of a texel's edge, so that a resampler that rounds it otherwise still reads grain
/// and not what the texture held before.
enum { film_grain_margin = 1 };

/// How far apart, in float epsilons of its magnitude, two kernels may work out the position of a pixel's
/// centre in the scan's texels: the pixel's place over the picture's last, a quotient, times the scan's
/// extent over the grain's size, another. Fast maths gives a quotient to 2.5 ulps, or a reciprocal to 2.5 and
/// its product to 0.5 more, so each kernel is within 6.5 epsilons of the true position and two within 13.
enum { film_grain_centre_epsilons = 16 };

#endif
