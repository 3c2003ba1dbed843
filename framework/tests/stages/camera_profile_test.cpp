/*
 * Checks that the camera profile stage hands a picture through untouched until a profile is
 * resolved, and follows the installed table from then on.
 */
#include "vantorel/framework/stages/camera_profile.h"

#include "installed_profiles.h"

namespace vantorel::testing {
namespace {

using namespace model;

using CameraProfileStage = InstalledProfiles;

TEST_F(CameraProfileStage, AppliesTheInstalledTableAndOtherwiseCopies) {
  const Picture source = random_picture(5, 4, -1, 2);
  CameraProfileKernel stage(device(), state);
  EXPECT_TRUE(is_near(render(stage, source), source, 0));

  installer.install_camera({"maker"}, {"body"}, {"log"}, table(1));
  state.input.space.type = VNTL_Camera;
  ASSERT_FALSE(ProfileResolver::resolve_camera(state, "log", user));
  // The stage was built before the profile was resolved, so it is given the state again.
  stage.update(state);
  EXPECT_TRUE(follows(
      stage, [](const Rgb& color) { return read(1, color); }, table_tolerance()));
}

}  // namespace
}  // namespace vantorel::testing
