/*
 * Keeps process-wide settings in atomics, so threads can read and write them without a lock. Each
 * setting stands alone: two calls in a row may see values from different moments.
 */
#include "vantorel/core/host_settings.h"

#include <atomic>

namespace vantorel {
namespace {

// `constinit` makes the defaults part of the loaded image, so a setter called during static
// initialisation is not overwritten later.
constinit struct {
  std::atomic<int> host_kind = 0;
  std::atomic<bool> camera_profiles = true;
  std::atomic<bool> aces_cct_input = false;
  std::atomic<int> overlay_orientation = 0;
  std::atomic<int> scale_overlay_orientation = 0;
} settings;

}  // namespace

int host_kind() { return settings.host_kind; }
void set_host_kind(int kind) { settings.host_kind = kind; }

bool camera_profiles_enabled() { return settings.camera_profiles; }
void set_camera_profiles_enabled(bool enabled) { settings.camera_profiles = enabled; }

bool aces_cct_input_enabled() { return settings.aces_cct_input; }
void set_aces_cct_input_enabled(bool enabled) { settings.aces_cct_input = enabled; }

int overlay_orientation() { return settings.overlay_orientation; }
void set_overlay_orientation(int code) { settings.overlay_orientation = code; }

int scale_overlay_orientation() { return settings.scale_overlay_orientation; }
void set_scale_overlay_orientation(int code) { settings.scale_overlay_orientation = code; }

}  // namespace vantorel
