#pragma once

#include "vantorel/core/stream_space.h"

// The embedded 65-point RGBA tables, which `resources/color_tables` derives from the published encodings.
namespace vantorel {

extern const StreamSpaceLut aces_cct_ap1_forward;
extern const StreamSpaceLut aces_cct_ap1_inverse;
extern const StreamSpaceLut dvr_wg_rec709_forward;
extern const StreamSpaceLut dvr_wg_rec709_inverse;
extern const StreamSpaceLut dvr_wg_intermediate_forward;
extern const StreamSpaceLut dvr_wg_intermediate_inverse;
extern const StreamSpaceLut cineon_log_forward;
extern const StreamSpaceLut cineon_log_inverse;

/// The space of a print medium that works in Cineon log; the look chain applies it in the inverse direction.
const StreamSpace& cineon_print_log_space();

}  // namespace vantorel
