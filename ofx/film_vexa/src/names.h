#pragma once

// The clips, and the parameters that more than their own panel has to know.
namespace vantorel::ofx::names {

inline constexpr char source_clip[] = "Source";
inline constexpr char output_clip[] = "Output";

inline constexpr char device_selection[] = "DeviceSelection";
inline constexpr char update_button[] = "updateButton";
inline constexpr char all_disable_button[] = "allDisableButton";
inline constexpr char export_button[] = "exportButton";
inline constexpr char film_list[] = "profileList";
inline constexpr char film_download_button[] = "filmDownloadButton";
inline constexpr char print_download_button[] = "printDownloadButton";
inline constexpr char camera_download_button[] = "cameraDownloadButton";

}  // namespace vantorel::ofx::names
