#ifndef VANTOREL_FRAMEWORK_SHADERS_SHARED_OVERSCAN_PARAMS_H
#define VANTOREL_FRAMEWORK_SHADERS_SHARED_OVERSCAN_PARAMS_H

// What the host tells "kernel_vantorel_overscan". This header is also OpenCL C.

/// In fractions of the frame.
typedef struct {
  float x;
  float y;
} overscan_offset_t;

typedef struct {
  overscan_offset_t l_offset;
  overscan_offset_t r_offset;
  overscan_offset_t t_offset;
  overscan_offset_t b_offset;
} gate_t;

typedef struct {
  overscan_offset_t l_offset;
  overscan_offset_t r_offset;
  float left_opacity;
  float right_opacity;
  float exposure;  ///< In stops, of the whole frame.
  float pad;
} perforation_t;

typedef struct {
  gate_t gate;  ///< Not read: the strips lie against the frame's edges.
  perforation_t perforation;
  float opacity;
} overscan_params_t;

#ifdef __cplusplus
static_assert(sizeof(gate_t) == 32 && sizeof(perforation_t) == 32 && sizeof(overscan_params_t) == 68);
#endif

#endif
