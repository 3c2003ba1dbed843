/*
 * Checks which input colour spaces are listed under given host settings, and which curves,
 * matrices and tables the entries carry. Each list comes from list_for(), which sets all three
 * settings first, so no case depends on what the one before it left behind.
 */
#include "vantorel/framework/color_spaces/stream_input.h"

#include <gtest/gtest.h>

#include <bit>

#include "vantorel/core/host_settings.h"
#include "vantorel/framework/color_spaces/color_tables.h"

namespace vantorel::processor {
namespace {

// The list is constructed by the return statement, after the setters, because its entries depend
// on the settings in force at that moment.
video::StreamInputPlugin list_for(int kind, bool extended, bool camera) {
  set_host_kind(kind);
  set_aces_cct_input_enabled(extended);
  set_camera_profiles_enabled(camera);
  return {};
}

TEST(StreamInput, OffersWhatTheHostSettingsAllow) {
  const std::string common = "Rec.709;Rec.2020;Apple Gamma 2.0;";
  const std::tuple<int, bool, bool, std::string> cases[] = {
      {5, false, true, common + "Choose Camera;"},
      {0, false, false, common},
      {4, true, true, common + "ACEScct (AP1);Cineon Film Log;Choose Camera;"},
      {0, true, false, common + "ACEScct (AP1);DVR WG/Rec709;DVR WG/Intermediate;Cineon Film Log;"},
      {3, false, true, "ACEScct (AP1);"},
      {2, true, true, "ACES/linear;"}};
  for (const auto& [kind, extended, camera, expected] : cases) {
    const auto list = list_for(kind, extended, camera);
    std::string names;
    // Joining the names lets one comparison check the entries, their order and their number.
    for (std::int64_t i = 0; i < std::ssize(list); ++i) names += list.entry(i).name + ';';
    EXPECT_EQ(names, expected);
    // An index below zero or one past the end must give the first entry.
    for (const std::int64_t outside : {std::int64_t{-1}, std::int64_t{-7}, std::int64_t{std::ssize(list)}}) {
      EXPECT_EQ(list.entry(outside).id, list.entry(0).id);
    }
  }
}

TEST(StreamInput, EntriesCarryTheirCurvesAndTables) {
  auto list = list_for(0, true, true);
  // The list is captured by reference, so after the reassignment below the same lambda looks
  // things up in the new list.
  const auto space = [&](const char* id) { return list.entry(list.index_of_id(id)); };
  EXPECT_TRUE(space("unknown").expandable && space("unknown").transform_func.is_identity);
  EXPECT_EQ(space("camera").type, VNTL_Camera);
  EXPECT_FALSE(space("apple_gamma").transform_func.is_identity);
  // Comparing the bits makes even a difference in the last place fail.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(space("apple_gamma").transform_func.cs_params.gamma.base),
            0x3F8E38E4u);
  EXPECT_EQ(space("aces_cct_ap1").transform_lut.inverse, aces_cct_ap1_inverse);
  EXPECT_EQ(space("dvr_wg_rec709").transform_lut.forward, dvr_wg_rec709_forward);
  EXPECT_EQ(space("dvr_wg_intermediate").transform_lut.inverse, dvr_wg_intermediate_inverse);
  EXPECT_EQ(space("cineon_log").transform_lut.forward, cineon_log_forward);
  EXPECT_FALSE(space("cineon_log").transform_lut.inverse.enabled);

  // The id is already taken, so the entry is refused, and the look-up by name shows that nothing
  // of it was kept.
  EXPECT_FALSE(list.add_entry({.id = "camera", .name = "Other"}));
  EXPECT_EQ(list.index_of_name("Other"), -1);
  EXPECT_EQ(list.index_of_name("Rec.2020"), 1);

  list = list_for(1, false, true);
  EXPECT_TRUE(space("rec_709_g22").transform_func.cs_params.gamma.enabled);
  EXPECT_EQ(space("camera").transform_func.cs_forward_matrix, StreamSpace::Matrix());
  EXPECT_EQ(space("apple_gamma").transform_func.cs_forward_matrix, StreamSpace::identity_matrix);
}

}  // namespace
}  // namespace vantorel::processor
