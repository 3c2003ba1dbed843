#ifndef VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H
#define VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H

/// A pixel takes the mean of this many texels of the grain along each axis, about its centre.
enum { film_grain_taps = 3 };

/// The generator writes this many texels more on either side of a pixel's taps, so that a resampler that
/// rounds a pixel's centre otherwise still reads grain and not what the texture held before.
enum { film_grain_margin = 1 };

#endif
