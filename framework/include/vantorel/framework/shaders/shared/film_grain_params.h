#ifndef VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H
#define VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H

/// A pixel takes the mean of this many texels of the grain along each axis, about its centre.
enum { film_grain_taps = 3 };

#endif
