/*
 * Checks readWholeFile, which gives the bytes of a file or nothing when the file cannot be read
 * whole. It also checks saveWholeFile, which returns an empty string on success and a failure text
 * otherwise. After each save the folder holds only the target, and a failed save leaves the
 * previous file as it was.
 */
#include "model/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/file_size_limit.h"
#include "support/scratch_folder.h"

namespace quelin {
namespace {

class WholeFileTest : public testing::ScratchFolder {};

TEST_F(WholeFileTest, ReadsEveryByte) {
  // The length of 7 keeps the embedded NUL. The bytes must come back exactly, the CR and the high
  // byte included.
  const std::string bytes("a\r\nb\0c\xE9", 7);
  putFile(dir / "f.cfg", bytes);
  EXPECT_EQ(readWholeFile(dir / "f.cfg"), bytes);
  putFile(dir / "empty", "");
  EXPECT_EQ(readWholeFile(dir / "empty"), "");
}

TEST_F(WholeFileTest, WhatCannotBeReadGivesNothing) {
  putFile(dir / "big", std::string(100, 'x'));
  EXPECT_EQ(readWholeFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(readWholeFile(dir), std::nullopt) << "a folder";
  // The second argument is the largest allowed size in bytes: the 100-byte file passes with a
  // limit of 100 and fails with 99.
  EXPECT_EQ(readWholeFile(dir / "big", 99), std::nullopt) << "larger than allowed";
  EXPECT_EQ(readWholeFile(dir / "big", 100), std::string(100, 'x'));
}

TEST_F(WholeFileTest, SaveCreatesOrReplacesAndLeavesNoTemporaryFile) {
  EXPECT_EQ(saveWholeFile(dir / "v.vx", "first\r\n"), "");
  EXPECT_EQ(fileBytes(dir / "v.vx"), "first\r\n");
  EXPECT_EQ(saveWholeFile(dir / "v.vx", "second"), "");
  EXPECT_EQ(fileBytes(dir / "v.vx"), "second");
  // Only the target remains in the folder, so no temporary file was left behind.
  EXPECT_EQ(folderNames(), std::vector<std::string>{"v.vx"});
}

TEST_F(WholeFileTest, AFailedWriteKeepsThePreviousFileWhole) {
  const std::string previous = "; the user's configuration\r\n" + std::string(500, 'p');
  putFile(dir / "set.cfg", previous);
  std::string failure;
  {
    // Under the 1024-byte limit the 10000-byte contents cannot be written, so the save must fail
    // without touching the old file.
    const FileSizeLimit limit(1024);
    failure = saveWholeFile(dir / "set.cfg", std::string(10000, 'n'));
  }
  EXPECT_NE(failure, "");
  EXPECT_EQ(fileBytes(dir / "set.cfg"), previous);
  EXPECT_EQ(folderNames(), std::vector<std::string>{"set.cfg"});
}

TEST_F(WholeFileTest, AFolderThatIsNotThereIsAFailure) {
  // The save fails instead of creating the missing folder.
  EXPECT_NE(saveWholeFile(dir / "no" / "v.vx", "x"), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST_F(WholeFileTest, AFolderInTheTargetsPlaceIsNotReplaced) {
  std::filesystem::create_directory(dir / "v.vx");
  EXPECT_NE(saveWholeFile(dir / "v.vx", "x"), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "v.vx"));
  EXPECT_EQ(folderNames(), std::vector<std::string>{"v.vx"});
}

TEST_F(WholeFileTest, AReplacedFileKeepsItsPermissions) {
  putFile(dir / "v.vx", "old");
  // Mode 0640 is set here and must survive the replacement.
  std::filesystem::permissions(dir / "v.vx", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                 std::filesystem::perms::group_read);
  ASSERT_EQ(saveWholeFile(dir / "v.vx", "new"), "");
  struct stat status {};
  ASSERT_EQ(::stat((dir / "v.vx").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(WholeFileTest, ASymbolicLinkStaysAndItsFileIsReplaced) {
  std::filesystem::create_directory(dir / "real");
  putFile(dir / "real" / "v.vx", "old");
  std::filesystem::create_symlink(dir / "real" / "v.vx", dir / "link.vx");
  // Saving through the link writes the file it points to and leaves the link itself in place.
  ASSERT_EQ(saveWholeFile(dir / "link.vx", "new"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.vx"));
  EXPECT_EQ(fileBytes(dir / "real" / "v.vx"), "new");
}

}  // namespace
}  // namespace quelin
