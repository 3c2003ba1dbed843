#pragma once

#include "canvas.h"
#include "random.h"

// Each function draws one piece of damage that fills most of the canvas. Frames show a patch smaller than it
// is drawn and pick single pixels from it, so the marks are bolder than they look on film.
namespace vantorel::artwork {

/// A speck, a clump of crumbs or a wisp of lint.
void draw_dust(Canvas& canvas, Random& random);

/// A curling fibre.
void draw_hair(Canvas& canvas, Random& random);

/// Broken streaks that run along the film, from top to bottom.
void draw_scratch(Canvas& canvas, Random& random);

}  // namespace vantorel::artwork
