#ifndef VANTOREL_CORE_SHARED_TYPES_H
#define VANTOREL_CORE_SHARED_TYPES_H

// Types of the processing state that kernels receive unchanged. This header is also OpenCL C.

typedef enum {
  VNTL_Normal = 0,
  VNTL_Luminosity = 1,
  VNTL_Color = 2,
  VNTL_Mix = 3,
  VNTL_Overlay = 4,
  VNTL_Min = 5,
  VNTL_Max = 6,
  VNTL_Add = 7,
  VNTL_Subtract = 8
} VNTL_BlendingMode;

typedef enum { VNTL_ContrastPrintModel = 100, VNTL_NormalPrintModel = 200 } VNTL_PrintExposureModel;

typedef enum { VNTL_Pass = -1, VNTL_ColorSpace = 0, VNTL_Camera = 30 } VNTL_StreamSpace_Type;

/// A power curve with a linear toe.
typedef struct {
  unsigned int enabled;
  float base;
  float lin_side_break;
  float lin_side_coeff;
  float lin_side_offset;
  float lin_side_slope;
  float gamma_side_break;
} VNTL_GammaParameters;

/// A logarithmic curve with a linear toe.
typedef struct {
  unsigned int enabled;
  float base;
  float log_side_slope;
  float log_side_offset;
  float lin_side_slope;
  float lin_side_offset;
  float lin_side_break;
  float log_side_break;
  float linear_slope;
  float linear_offset;
  float log2_base;
} VNTL_LogParameters;

#ifdef __cplusplus
static_assert(sizeof(VNTL_GammaParameters) == 28 && sizeof(VNTL_LogParameters) == 44);
#endif

#endif
