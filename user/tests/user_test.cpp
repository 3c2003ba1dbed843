/*
 * Checks the folder paths that a User derives from VANTOREL_USER_LOCAL, and which of its profile
 * databases accept writes under each combination of flags.
 */
#include "vantorel/user/user.h"

#include "fixtures.h"

namespace vantorel::platform {
namespace {

using UserFolder = UserFolderTest;

TEST_F(UserFolder, LiesBelowTheRootAsItIsGiven) {
  // The root already ends in a backslash and is not trimmed, so the expected base holds two in a
  // row before vantorel.
  const testing::ScopedEnv root_with_separator("VANTOREL_USER_LOCAL", folder.path() + '\\');
  const User user("vexa", User::read_only);
  const std::string base = folder.path() + "\\\\vantorel\\vexa";
  EXPECT_EQ(user.base_folder(), base);
  EXPECT_FALSE(check_file_access(base, FileAccess::read_write));
  EXPECT_EQ(user.film_cache_folder(), base + "\\LUTs\\film\\cache");
  EXPECT_EQ(user.print_folder(), base + "\\LUTs\\print");
  // With true, the result leaves out the base folder.
  EXPECT_EQ(user.camera_folder(true), "\\LUTs\\camera");
}

TEST_F(UserFolder, ItsFlagsChooseTheDatabasesThatItMayWrite) {
  const struct {
    int flags;
    // Bit 4 blocks film and print together, bit 8 blocks camera, so 12 (4 + 8) blocks all three.
    bool film_writable, camera_writable;
  } cases[] = {{0, true, true}, {4, false, true}, {8, true, false}, {12, false, false}};
  for (const auto& c : cases) {
    // A name per case, such as vexa4, gives each its own base folder, so tables created by an
    // earlier case cannot affect the camera check.
    const User user("vexa" + std::to_string(c.flags), c.flags);
    const film::Profile profile{{.id = "a"}};
    const int refused = 604;
    EXPECT_EQ(user.get_film_storage()->update(profile).value(), c.film_writable ? 0 : refused) << c.flags;
    EXPECT_EQ(user.get_print_storage()->update(profile).value(), c.film_writable ? 0 : refused) << c.flags;
    // Only a writable storage creates its tables.
    OtherProgram camera(user.base_folder() + "\\camera_profile_1_4.db");
    EXPECT_EQ(camera.column("SELECT name FROM sqlite_master WHERE name = 'profiles'").size(),
              c.camera_writable ? 1U : 0U)
        << c.flags;
  }
}

}  // namespace
}  // namespace vantorel::platform
