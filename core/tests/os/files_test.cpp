/*
 * Runs the file functions in a temporary folder: making folders, writing a new file, replacing one
 * in a single step, and reading. Each test gets a fresh fixture and so a folder of its own.
 */
#include "vantorel/core/files.h"

#include <gtest/gtest.h>

#include "vantorel/testing/sandbox.h"

namespace vantorel {
namespace {

class Files : public ::testing::Test {
 protected:
  auto entry_count() const {
    return std::distance(std::filesystem::directory_iterator(to_filesystem_path(folder_.path())), {});
  }

  const testing::TemporaryFolder folder_;
  const std::string path_ = folder_ / "f\xc3\xafle";
};

TEST_F(Files, FoldersAreCreatedWithTheirParentsButNotBelowAFile) {
  const Error missing = check_file_access(folder_ / "a\\b", FileAccess::exists);
  EXPECT_EQ(missing.value(), 605);
  EXPECT_EQ(missing.message(),
            "Vantorel error: File " + folder_ / "a\\b" + " could not be found or has no certain permissions");

  EXPECT_FALSE(create_directories_checked(folder_ / "a\\b"));
  EXPECT_FALSE(create_directories_checked(folder_ / "a\\b\\"));
  // Reached with a slash, the folder shows that the backslash made two levels and not one odd
  // name.
  EXPECT_FALSE(check_file_access(folder_ / "a/b", FileAccess::read_write));
  EXPECT_EQ(create_directories_checked(folder_.write("file", "") + "\\c").value(), 400);
}

TEST_F(Files, ANewFileKeepsItsBytesAndReplacesNothing) {
  // The length has to be given, as the text would otherwise end at its null byte.
  const std::string bytes("a\r\n\0\x1a\n", 6);
  EXPECT_FALSE(write_new_private_file(path_, bytes));
  EXPECT_EQ(write_new_private_file(path_, "other").value(), 400);
  EXPECT_EQ(read_file(path_).value(), bytes);

  remove_file(path_);
  remove_file(path_);
  EXPECT_EQ(read_file(path_).error().value(), 605);
  EXPECT_EQ(read_file(folder_.path()).error().value(), 605);
}

TEST_F(Files, AnAtomicWriteReplacesTheFileAndLeavesNoDraft) {
  EXPECT_FALSE(write_file_atomically(path_, "the longer text"));
  // A shorter text after a longer one shows that no old bytes stay behind.
  EXPECT_FALSE(write_file_atomically(path_, ""));
  EXPECT_EQ(read_file(path_).value(), "");

  folder_.write("occupied\\file", "");
  EXPECT_EQ(write_file_atomically(folder_ / "occupied", "text").value(), 400);
  // The file and the folder "occupied" make 2; a draft left by the failed write would make 3.
  EXPECT_EQ(entry_count(), 2);
}

}  // namespace
}  // namespace vantorel
