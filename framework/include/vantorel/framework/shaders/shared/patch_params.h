#ifndef VANTOREL_FRAMEWORK_PATCH_PARAMS_H
#define VANTOREL_FRAMEWORK_PATCH_PARAMS_H

/// Where one piece of damage lies and how it looks. Host and device share this record.
typedef struct {
  float position[2];     ///< Of its centre, from 0 to 1 across the picture.
  float scale[2];        ///< 1 is the image's own size.
  float viewport_scale;  ///< Of the box of pixels that it may touch.
  float angle;           ///< In radians.
  float warp[9];         ///< A perspective transform of the unit square, column by column.
  float opacity;
  float chromaticity;  ///< How far its faint parts take on the colour of the emulsion's upper layers.
  unsigned int flip_vertical;
  unsigned int flip_horizontal;
  unsigned int inverse;    ///< It darkens in place of lightening.
  unsigned int overlay;    ///< Always 0, and not read.
  unsigned int mask_mode;  ///< Likewise.
} patch_params_t;

#ifdef __cplusplus
static_assert(sizeof(patch_params_t) == 88);
#endif

#endif
