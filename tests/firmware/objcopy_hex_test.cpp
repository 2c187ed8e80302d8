// Firmware files as the usual tools make them: objcopy turns random data at several addresses
// into Intel HEX, and the image must hold exactly that data.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>

#include "firmware/hex_loader.h"

namespace quelin {
namespace {

// True when a shell can run objcopy and it exits with status 0. Its output is discarded.
bool haveObjcopy() {
  return std::system("objcopy --version > /dev/null 2>&1") == 0;
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The text with every line ending in `lineEnd` (objcopy's own line ends differ between builds).
std::string withLineEnds(const std::string& text, std::string_view lineEnd) {
  // Drops every CR and turns every LF into lineEnd, so CRLF and LF text both come out alike.
  std::string converted;
  for (char c : text) {
    if (c == '\n') {
      converted += lineEnd;
    } else if (c != '\r') {
      converted += c;
    }
  }
  return converted;
}

class ObjcopyHex : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveObjcopy()) {
      GTEST_SKIP() << "objcopy not found: the HEX files of this test cannot be made";
    }
    // The process id and test name make the folder unique. Removing it first clears any files a
    // crashed run left behind.
    dir_ = std::filesystem::temp_directory_path() / ("quelin-hex-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The HEX text objcopy makes of `data` placed at `address`.
  std::string objcopyHex(const std::string& data, std::uint32_t address) {
    const std::filesystem::path binary = dir_ / "data.bin";
    const std::filesystem::path hex = dir_ / "data.hex";
    std::ofstream(binary, std::ios::binary) << data;
    // --change-addresses moves the binary, which starts at 0, to the given address, written in
    // decimal.
    const std::string command = "objcopy -I binary -O ihex --change-addresses " + std::to_string(address) + " " +
                                binary.string() + " " + hex.string();
    // EXPECT rather than ASSERT: if the command fails, the function still returns whatever the
    // file holds, which is empty if it was never made.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return fileBytes(hex);
  }

  static std::string randomData(std::size_t size, unsigned seed) {
    // A fixed seed gives the same bytes on every run. Each generator value is cut down to a single
    // char.
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data) {
      c = static_cast<char>(random());
    }
    return data;
  }

  std::filesystem::path dir_;
};

struct Placement {
  const char* what;
  std::uint32_t address;
  std::size_t size;
  std::array<std::uint8_t, 3> sections;
};

TEST_F(ObjcopyHex, ImageHoldsTheDataAtItsAddress) {
  const Placement placements[] = {
      {"code", 0x2000, 3000, {1, 0, 0}},
      {"voices", 0x5800, 700, {0, 1, 0}},
      {"above 64 KiB, across a 64 KiB boundary", 0x1F9A3, 5000, {0, 0, 1}},
      {"the top of the image", 0x7F000, 4096, {0, 0, 1}},
  };
  // Each placement gets its own seed, so the data differ between placements.
  unsigned seed = 1;
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.what);
    const std::string data = randomData(p.size, seed++);
    const std::string hex = withLineEnds(objcopyHex(data, p.address), "\r\n");
    // Above 64 KiB the load has to pass through an extended segment address record, type 02, so
    // its presence is checked first.
    if (p.address > 0xFFFF) {
      ASSERT_NE(hex.find(":02000002"), std::string::npos) << "objcopy wrote an extended address record";
    }
    const FirmwareLoad load = loadFirmwareImage(hex);
    ASSERT_FALSE(load.error.has_value()) << incorrectDataMessage(*load.error);

    // The expected image is zero everywhere except for the data at its address, and the whole
    // image is compared at once.
    std::vector<std::uint8_t> expected(kFirmwareImageSize, 0);
    std::copy(data.begin(), data.end(), expected.begin() + p.address);
    EXPECT_TRUE(load.image.firmwareImage == expected) << "the image differs from the data";
    for (std::size_t b = 0; b < kFirmwareBlocks; ++b) {
      // A block counts as covered from the block of the first byte through the block of the last
      // byte, address + size - 1. For example, 3000 bytes at 0x2000 end at 0x2BB7.
      const bool covered = b >= p.address / kFirmwareBlockSize && b <= (p.address + p.size - 1) / kFirmwareBlockSize;
      EXPECT_EQ(load.image.firmwareBlockUsed[b], covered ? 1 : 0) << "block " << b;
    }
    EXPECT_EQ(load.image.firmwareSections, p.sections);
  }
}

TEST_F(ObjcopyHex, LfOnlyOutputIsRefused) {
  // The same objcopy output with bare LF line ends is refused at its first record.
  const FirmwareLoad load = loadFirmwareImage(withLineEnds(objcopyHex(randomData(64, 7), 0x2000), "\n"));
  ASSERT_TRUE(load.error.has_value());
  EXPECT_EQ(incorrectDataMessage(*load.error), "INCORRECT DATA\r\n\r\nLine 1: Incorrect symbol");
}

}  // namespace
}  // namespace quelin
