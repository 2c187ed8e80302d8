/*
 * Tests backup-file naming and placement: the folder chosen from a data home and a home path, the
 * file name built from the instrument's serial name and a time, and a path that does not overwrite
 * an earlier backup. The last test works in a temporary folder named after the process id and
 * removes it at the end.
 */
#include "cli/backup_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace quelin::cli {
namespace {

namespace fs = std::filesystem;

std::tm march6() {
  std::tm time{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 6 March 2024, 09:05:07, matching the
  // expected names.
  time.tm_year = 124;
  time.tm_mon = 2;
  time.tm_mday = 6;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  return time;
}

TEST(BackupFile, TheFolderFollowsTheDataHome) {
  EXPECT_EQ(backupFolder("/data", "/home/u"), fs::path("/data/QuelinCenter/backups"));
  EXPECT_EQ(backupFolder("", "/home/u"), fs::path("/home/u/.local/share/QuelinCenter/backups"));
  // A null data home acts like an empty one; with no home either, the folder is relative to the
  // working directory.
  EXPECT_EQ(backupFolder(nullptr, "/home/u"), fs::path("/home/u/.local/share/QuelinCenter/backups"));
  EXPECT_EQ(backupFolder(nullptr, nullptr), fs::path("./QuelinCenter/backups"));
}

TEST(BackupFile, TheNameIsTheSerialNameMadeSafeAndTheTime) {
  struct Case {
    std::string serialName;  // as the instrument sends it (Windows-1252)
    std::string fileName;
  };
  const Case cases[] = {
      {"Lyra", "Lyra_2024-03-06_09-05-07.cfg"},         {" QL-7.a_b ", "QL-7.a_b_2024-03-06_09-05-07.cfg"},
      {"../../x", "_._.._x_2024-03-06_09-05-07.cfg"},   {"a/b\\c d", "a_b_c_d_2024-03-06_09-05-07.cfg"},
      {"\x1b[2J\xe9", "__2J__2024-03-06_09-05-07.cfg"}, {"..", "_._2024-03-06_09-05-07.cfg"},
      {"", "instrument_2024-03-06_09-05-07.cfg"},       {"   ", "instrument_2024-03-06_09-05-07.cfg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(backupFileName(c.serialName, march6()), c.fileName) << c.serialName;
  }
}

TEST(BackupFile, ABackupNeverReplacesAnother) {
  const fs::path folder = fs::temp_directory_path() / ("quelin_backup_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string name = "Lyra_2024-03-06_09-05-07.cfg";
  EXPECT_EQ(unusedBackupPath(folder, name), folder / name);
  std::ofstream(folder / name) << "kept";
  // Each existing file pushes the result to the next number, "-2" then "-3", placed before the
  // extension.
  EXPECT_EQ(unusedBackupPath(folder, name), folder / "Lyra_2024-03-06_09-05-07-2.cfg");
  std::ofstream(folder / "Lyra_2024-03-06_09-05-07-2.cfg") << "kept";
  EXPECT_EQ(unusedBackupPath(folder, name), folder / "Lyra_2024-03-06_09-05-07-3.cfg");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quelin::cli
