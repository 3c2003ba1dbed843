#pragma once

#include "vantorel/testing/picture.h"

// The device's interpolations, worked on the host from their definitions.
namespace vantorel::testing::model {

/// At a position in pixels, after the shift of a tenth of a pixel.
using Interpolation = Pixel (*)(const Picture& picture, double x, double y);
Pixel bilinear(const Picture& picture, double x, double y);
Pixel bicubic(const Picture& picture, double x, double y);
Pixel smooth_bicubic(const Picture& picture, double x, double y);
Pixel box_average(const Picture& picture, double x, double y);

/// A sampler's linear read at a position from 0 to 1, mirrored beyond.
Pixel filtered(const Picture& picture, double u, double v);

/// The quadratic spline's weight at a distance in units of its scale: 4/3 at the centre, nothing from 1.5 on.
double quadratic_spline(double distance);

/// With the first and last pixels of both sizes coinciding.
Picture resampled(const Picture& source, int width, int height, Interpolation interpolation = bilinear);

}  // namespace vantorel::testing::model
