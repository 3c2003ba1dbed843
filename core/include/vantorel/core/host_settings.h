#pragma once

// What the load action has learnt about the host, for code that has no access to it.
namespace vantorel {

/// Decides which input colour spaces are offered.
int host_kind();
void set_host_kind(int kind);

bool camera_profiles_enabled();
void set_camera_profiles_enabled(bool enabled);

/// Whether the input colour spaces that need a lookup table are offered.
bool aces_cct_input_enabled();
void set_aces_cct_input_enabled(bool enabled);

/// Orientation codes; any other value leaves an overlay as it is.
constexpr int orientation_mirror_horizontally = 999;
constexpr int orientation_mirror_vertically = 1000;

int overlay_orientation();
void set_overlay_orientation(int code);

/// The orientation of the false-colour legend.
int scale_overlay_orientation();
void set_scale_overlay_orientation(int code);

}  // namespace vantorel
