/*
 * Checks the error strings readFirmwareFile gives: a missing path and a folder both give "Can't
 * read file", a nine-byte file gives "No data in file", and an eleven-byte end record comes back
 * byte for byte with an empty error.
 */
#include "firmware/firmware_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace quelin {
namespace {

TEST(FirmwareFile, ReadErrors) {
  // The process id in the folder name keeps concurrent runs from sharing files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quelin-firmware-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "short.hex", std::ios::binary) << ":00000001";  // nine bytes
  std::ofstream(dir / "end.hex", std::ios::binary) << ":00000001FF";

  EXPECT_EQ(readFirmwareFile(dir / "missing.hex").error, "Can't read file");
  EXPECT_EQ(readFirmwareFile(dir).error, "Can't read file") << "a folder";
  EXPECT_EQ(readFirmwareFile(dir / "short.hex").error, "No data in file");
  const FirmwareFile end = readFirmwareFile(dir / "end.hex");
  EXPECT_EQ(end.error, "");
  EXPECT_EQ(end.bytes, ":00000001FF");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quelin
