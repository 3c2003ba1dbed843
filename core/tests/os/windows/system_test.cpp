/*
 * Tests behaviour that is special to Windows: access lists on new files, replacing a file that is
 * open, the read-only attribute, fixed install paths, and the limits of environment variables and
 * arguments.
 */
#include <aclapi.h>
#include <gmock/gmock.h>

#include <fstream>

#include "vantorel/core/bundle.h"
#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"
#include "vantorel/core/process.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel {
namespace {

// Looks through the file's access list for an entry of the well-known group Everyone, whose SID is
// WinWorldSid.
bool everyone_may_read(const std::string& path) {
  ACL* list = nullptr;
  // `list` points into the descriptor, so the descriptor is freed only after the loop.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ::GetNamedSecurityInfoW(to_filesystem_path(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                          nullptr, nullptr, &list, nullptr, &descriptor);
  // A null access list restricts no one, unlike an empty list, which lets no one in.
  bool found = list == nullptr;
  for (DWORD i = 0; !found && i < list->AceCount; ++i) {
    void* entry = nullptr;
    ::GetAce(list, i, &entry);
    found = ::IsWellKnownSid(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart, WinWorldSid);
  }
  ::LocalFree(descriptor);
  return found;
}

TEST(Windows, APrivateFileIsForItsOwnerAlone) {
  const testing::TemporaryFolder folder;
  EXPECT_FALSE(write_new_private_file(folder / "private", "text"));
  EXPECT_FALSE(everyone_may_read(folder / "private"));
  // The plain file shows that the helper does find such an entry where there is one.
  EXPECT_TRUE(everyone_may_read(folder.write("plain", "text")));
}

TEST(Windows, AFileThatIsBeingReadIsLeftWhole) {
  const testing::TemporaryFolder folder;
  const std::string path = folder.write("file", "old");
  // The stream has to stay open through the write, since the open handle is what makes the
  // replacement fail.
  const std::ifstream reader(to_filesystem_path(path));
  EXPECT_EQ(write_file_atomically(path, "new").value(), 400);
  EXPECT_EQ(read_file(path).value(), "old");
}

// Windows marks a file read-only for everyone, where a POSIX system lets its superuser write it anyway.
TEST(Windows, AReadOnlyFileMayBeReadButNotWritten) {
  const testing::TemporaryFolder folder;
  const std::filesystem::path file = to_filesystem_path(folder.write("read only", "text"));
  std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(check_file_access(folder / "read only", FileAccess::read));
  EXPECT_EQ(check_file_access(folder / "read only", FileAccess::read_write).value(), 605);
  // Windows' DeleteFile refuses a read-only file, so the permission is given back before the
  // folder is cleared.
  std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST(Windows, TheBundleIsAtItsFixedPath) {
  set_deliverable({"Name", "default.fatbin"});
  EXPECT_EQ(get_default_library_path(),
            R"(C:\Program Files\Common Files\OFX\Plugins\Name.ofx.bundle/Contents/Resources/default.fatbin)");
  EXPECT_THAT(local_app_data_folder(), ::testing::EndsWith(R"(\AppData\Local)"));
}

TEST(Windows, AVariableMayBeEmptyOrLong) {
  // MAX_PATH is 260, so the lengths run 0, 259, 260 and 5000: empty, on both sides of that limit,
  // and far beyond it. An empty value must not read as an unset one.
  for (const std::size_t length : {0, MAX_PATH - 1, MAX_PATH, 5000}) {
    const std::string value(length, 'x');
    const testing::ScopedEnv variable("VANTOREL_TEST_VALUE", value);
    EXPECT_EQ(find_env_utf8("VANTOREL_TEST_VALUE"), value);
  }
}

TEST(Windows, ABrokenArgumentStartsNothing) { EXPECT_FALSE(run_process(CHILD_PROGRAM, {"a\xff"})); }

}  // namespace
}  // namespace vantorel
