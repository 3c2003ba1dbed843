#ifndef VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H
#define VANTOREL_FRAMEWORK_FILM_GRAIN_PARAMS_H

/// A pixel reads 3 x 3 texels of the grain. One more on each side allows for two kernels that round its
/// position differently.
enum { film_grain_patch_side = 5 };

#endif
