/*
 * Builds the list of input color spaces that suits the running host and looks them up by position
 * or by text. The constructor moves the list for the host's kind through add_entry and makes the
 * first entry the default. A position outside the list yields the default, while a text that
 * matches nothing yields no_entry.
 */
#include "vantorel/framework/color_spaces/stream_input.h"

#include <algorithm>

#include "vantorel/core/host_settings.h"
#include "vantorel/framework/color_spaces/color_tables.h"

namespace vantorel::processor {
namespace {

// The host kinds that change the list.
constexpr int wide_gamut_host = 0;
constexpr int apple_gamma_host = 1;
constexpr int aces_linear_host = 2;
constexpr int aces_cct_host = 3;

constexpr StreamSpace::TransformFunc apple_gamma(const StreamSpace::Matrix& matrix) {
  constexpr VNTL_GammaParameters gamma{
      .enabled = 1, .base = 1.1111112f, .lin_side_coeff = 1, .lin_side_slope = 1};
  return {false, matrix, matrix, {.gamma = gamma}};
}

std::vector<StreamSpace> spaces_for(int kind) {
  // The table entries, Rec.709, Rec.2020 and the camera all share this curve, so on an
  // apple_gamma_host each of them carries the gamma too.
  const auto base = kind == apple_gamma_host ? apple_gamma({}) : StreamSpace::TransformFunc();
  const auto by_curve = [](const char* id, const char* name, const StreamSpace::TransformFunc& curve,
                           int type = VNTL_ColorSpace) {
    return StreamSpace{type, true, curve, {}, id, name};
  };
  const auto by_table = [&](const char* id, const char* name, StreamSpaceLut forward,
                            StreamSpaceLut inverse) {
    return StreamSpace{VNTL_ColorSpace, false, base, {false, forward, inverse}, id, name};
  };

  const StreamSpace aces_cct =
      by_table("aces_cct_ap1", "ACEScct (AP1)", aces_cct_ap1_forward, aces_cct_ap1_inverse);
  // The two ACES kinds return their single entry before the settings below are read, so no setting
  // can change or empty their list.
  if (kind == aces_cct_host) return {aces_cct};
  if (kind == aces_linear_host)
    return {by_table("aces_linear", "ACES/linear", aces_cct_ap1_forward, aces_cct_ap1_inverse)};

  // Rec.709 has to stay first, as the constructor takes entry 0 for the default. The optional
  // entries go behind these three, so switching one on never moves them.
  std::vector spaces{by_curve("rec_709_g22", "Rec.709", base), by_curve("rec_2020_g22", "Rec.2020", base),
                     by_curve("apple_gamma", "Apple Gamma 2.0", apple_gamma(StreamSpace::identity_matrix))};
  if (aces_cct_input_enabled()) {
    spaces.push_back(aces_cct);
    if (kind == wide_gamut_host) {
      spaces.push_back(
          by_table("dvr_wg_rec709", "DVR WG/Rec709", dvr_wg_rec709_forward, dvr_wg_rec709_inverse));
      spaces.push_back(by_table("dvr_wg_intermediate", "DVR WG/Intermediate", dvr_wg_intermediate_forward,
                                dvr_wg_intermediate_inverse));
    }
    spaces.push_back(by_table("cineon_log", "Cineon Film Log", cineon_log_forward, {}));
  }
  if (camera_profiles_enabled()) spaces.push_back(by_curve("camera", "Choose Camera", base, VNTL_Camera));
  return spaces;
}

}  // namespace

const StreamSpace& StreamInput::entry(std::int64_t index) const {
  // With four entries, 0 to 3 are found, and -1 or 4 gives default_.
  return index >= 0 && index < std::ssize(entries_) ? entries_[index] : default_;
}

bool StreamInput::add_entry(StreamSpace space) {
  // The id is looked up before the move below, which may leave it empty. The first entry with an
  // id wins.
  if (index_of_id(space.id) != no_entry) return false;
  entries_.push_back(std::move(space));
  return true;
}

std::int64_t StreamInput::index_of(std::string StreamSpace::*field, std::string_view text) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const StreamSpace& space) { return space.*field == text; });
  return found == entries_.end() ? no_entry : found - entries_.begin();
}

video::StreamInputPlugin::StreamInputPlugin() {
  for (StreamSpace& space : spaces_for(host_kind())) add_entry(std::move(space));
  set_default(entry(0));
}

}  // namespace vantorel::processor
