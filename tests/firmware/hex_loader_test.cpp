/*
 * Checks how loadFirmwareImage lays Intel HEX text into the fixed-size firmware image. It covers
 * line ends and digit case, extended linear and segment addresses, clipping at the image top, the
 * blocks and sections a record marks, short, other-type and unterminated records, and the progress
 * callback. The load helper fails on any error and hands back the image, which imageBytes and
 * usedBlocks read back.
 */
#include "firmware/hex_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "firmware/firmware_sections.h"
#include "hex_text.h"

namespace quelin {
namespace {

// Loads a file that must be accepted.
FirmwareImage load(const std::string& text) {
  // EXPECT, not ASSERT: on an error the image is still returned, so the caller's own checks show
  // what differs.
  FirmwareLoad loaded = loadFirmwareImage(text);
  EXPECT_FALSE(loaded.error.has_value()) << (loaded.error ? incorrectDataMessage(*loaded.error) : "");
  return std::move(loaded.image);
}

std::vector<std::uint8_t> imageBytes(const FirmwareImage& image, std::size_t address, std::size_t count) {
  return {image.firmwareImage.begin() + static_cast<std::ptrdiff_t>(address),
          image.firmwareImage.begin() + static_cast<std::ptrdiff_t>(address + count)};
}

std::vector<std::size_t> usedBlocks(const FirmwareImage& image) {
  std::vector<std::size_t> blocks;
  for (std::size_t b = 0; b < kFirmwareBlocks; ++b) {
    if (image.firmwareBlockUsed[b] != 0) {
      blocks.push_back(b);
    }
  }
  return blocks;
}

TEST(HexLoader, CrLfCrAndLowerCaseDigitsAreAccepted) {
  std::string lowerCase = hexRecord(0x00, 0x2A00, {0xAB, 0xCD, 0xEF});
  std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(), ::tolower);
  const FirmwareImage image =
      load(lowerCase + "\r" + hexRecord(0x00, 0x2B00, {0x5A, 0xA5}) + "\r\n" + kEndOfFileRecord);
  // The zero fourth byte shows that the three-byte record wrote nothing past its end.
  EXPECT_EQ(imageBytes(image, 0x2A00, 4), (std::vector<std::uint8_t>{0xAB, 0xCD, 0xEF, 0x00}));
  EXPECT_EQ(imageBytes(image, 0x2B00, 2), (std::vector<std::uint8_t>{0x5A, 0xA5}));
  // All five data bytes are non-zero, so exactly five non-zero bytes in the image means nothing
  // else was written.
  EXPECT_EQ(std::count(image.firmwareImage.begin(), image.firmwareImage.end(), 0), kFirmwareImageSize - 5);
}

TEST(HexLoader, RecordAcrossSectionsCountsWhereItStarts) {
  const FirmwareImage image = load(dataRecord(0x57F0, countingBytes(32)));
  // The record spans 0x57F0 to 0x580F, yet only the section and block of its first byte are
  // marked. Block 10 is marked, while 0x5800, which marks block 11 in the next test, is left out
  // here.
  EXPECT_EQ(image.firmwareSections, (std::array<std::uint8_t, 3>{1, 0, 0}));
  EXPECT_EQ(usedBlocks(image), std::vector<std::size_t>{10});
  EXPECT_EQ(imageBytes(image, 0x57F0, 32), countingBytes(32)) << "its last 16 bytes land at 0x5800 on";
  EXPECT_EQ(overwriteQuestion(image), "Next sections will be overwritten:\n   - code\n\nStart the process?  ");
}

TEST(HexLoader, BlockCountLeavesOutTheLoaderArea) {
  // Page 7 puts the last record at 0x7F800, block 255. The records at 0x2000 and 0x27F0 share
  // block 4.
  const FirmwareImage image =
      load(dataRecord(0x0000, {1, 2}) + dataRecord(0x2000, {3, 4}) + dataRecord(0x27F0, {5, 6}) +
           dataRecord(0x5800, {7, 8}) + linearAddressRecord(7) + dataRecord(0xF800, {9, 10}) + kEndOfFileRecord);
  EXPECT_EQ(usedBlocks(image), (std::vector<std::size_t>{0, 4, 11, 255}));
  // Four blocks are marked, but block 0 lies in the loader area and is not counted, leaving 3.
  EXPECT_EQ(image.firmwareBlockCount, 3);
  EXPECT_EQ(overwriteQuestion(image),
            "Next sections will be overwritten:\n   - code\n   - voices\n   - tables\n\nStart the process?  ");
}

TEST(HexLoader, DataOnlyInTheLoaderAreaFindsNoSection) {
  const FirmwareImage image = load(dataRecord(0x1FF0, countingBytes(16)) + kEndOfFileRecord);
  EXPECT_EQ(usedBlocks(image), std::vector<std::size_t>{3});
  // Block 3 is marked, but since it lies in the loader area it is neither counted nor mapped to a
  // section, so no question is asked.
  EXPECT_EQ(image.firmwareBlockCount, 0);
  EXPECT_EQ(overwriteQuestion(image), std::nullopt);
  EXPECT_EQ(kNoFirmwareSectionsText, "No sections was found.\n");
}

TEST(HexLoader, LinearAddressUsesOnlyItsLowThreeBits) {
  const FirmwareImage image = load(linearAddressRecord(0x0003) + dataRecord(0x0100, {0x11, 0x22}) +
                                   linearAddressRecord(0x0008) + dataRecord(0x3000, {0x33, 0x44}));
  // Page 3 puts offset 0x0100 at 0x30100. Page 8 keeps only its low three bits, which are 0, so
  // 0x3000 stays at 0x03000.
  EXPECT_EQ(imageBytes(image, 0x30100, 2), (std::vector<std::uint8_t>{0x11, 0x22}));
  EXPECT_EQ(imageBytes(image, 0x03000, 2), (std::vector<std::uint8_t>{0x33, 0x44})) << "page 8 is page 0";
}

TEST(HexLoader, SegmentAddressMovesTheRecordsThatFollow) {
  const FirmwareImage image = load(segmentAddressRecord(0x1000) + dataRecord(0x2345, {0x55, 0x66}) +
                                   segmentAddressRecord(0x8000) + dataRecord(0x2000, {0x77, 0x88}));
  // The segment is shifted left four bits: 0x10000 + 0x2345 = 0x12345. Segment 0x8000 gives
  // 0x80000 + 0x2000, which lands at 0x02000.
  EXPECT_EQ(imageBytes(image, 0x12345, 2), (std::vector<std::uint8_t>{0x55, 0x66}));
  EXPECT_EQ(imageBytes(image, 0x02000, 2), (std::vector<std::uint8_t>{0x77, 0x88})) << "cut to the image";
}

TEST(HexLoader, NothingIsWrittenBeyondTheImage) {
  const FirmwareImage image = load(linearAddressRecord(7) + dataRecord(0xFFF8, countingBytes(16)) +
                                   segmentAddressRecord(0x7FFF) + dataRecord(0x0100, {0x99, 0x99}));
  // Page 7 with offset 0xFFF8 starts at 0x7FFF8, so only the 8 bytes below the top are written.
  // Segment 0x7FFF gives base 0x7FFF0, so the next record starts at 0x800F0, past the top, and is
  // dropped whole.
  EXPECT_EQ(imageBytes(image, 0x7FFF8, 8), countingBytes(8));
  EXPECT_EQ(usedBlocks(image), std::vector<std::size_t>{255}) << "a record starting past the top is dropped";
  EXPECT_EQ(std::count(image.firmwareImage.begin(), image.firmwareImage.end(), 0), kFirmwareImageSize - 8);
}

TEST(HexLoader, ShortRecordsArePassedOverUnchecked) {
  // An end-of-file record and a one-byte data record, both with wrong checksums.
  const FirmwareImage image = load(dataRecord(0x2000, {1, 2}) + ":00000001FE\r\n" + ":0121000042FF\r\n");
  // Neither wrong checksum raises an error, and the one-byte record leaves 0x2100 at zero.
  EXPECT_EQ(image.firmwareImage[0x2100], 0);
  EXPECT_EQ(usedBlocks(image), std::vector<std::size_t>{4});
}

TEST(HexLoader, OtherRecordTypesAreCheckedThenIgnored) {
  const FirmwareImage image = load(hexRecord(0x03, 0, {0x10, 0x00, 0x23, 0x45}) + "\r\n" +
                                   hexRecord(0x05, 0, {0, 0, 0x20, 0}) + "\r\n" + dataRecord(0x2000, {1, 2}));
  // Types 03 and 05 pass with correct checksums and do not move the base, so the data lands at
  // 0x2000.
  EXPECT_EQ(imageBytes(image, 0x2000, 2), (std::vector<std::uint8_t>{1, 2})) << "the base is unchanged";
  // One extra digit makes the same type-03 record fail, so its length is still checked.
  EXPECT_TRUE(loadFirmwareImage(hexRecord(0x03, 0, {0x10, 0x00, 0x23, 0x45}) + "0\r\n").error.has_value());
}

TEST(HexLoader, LastRecordWithoutLineEndIsDroppedUnlessANonDigitEndsIt) {
  const std::string record = hexRecord(0x00, 0x2000, {1, 2});
  EXPECT_EQ(load(record).firmwareBlockCount, 0) << "still open at the end of the file";
  // A lone LF as the file's last byte ends the record without error, although LF-only line ends
  // between records are refused. A 0x1A byte ends it as well.
  EXPECT_EQ(load(record + "\n").firmwareBlockCount, 1) << "the file's last byte ends it";
  EXPECT_EQ(load(record + "\x1A").firmwareBlockCount, 1);
}

TEST(HexLoader, ProgressEvery1024Bytes) {
  std::string text;
  while (text.size() < 5000) {
    text += dataRecord(0x2000, countingBytes(16));
  }
  std::vector<int> percents;
  loadFirmwareImage(text, [&](int percent) { percents.push_back(percent); });
  // The callback runs once at each 1024-byte step from offset 0. Here 112 records of 45 characters
  // make 5040 bytes, so it is called at 0, 1024, 2048, 3072 and 4096: five calls.
  ASSERT_EQ(percents.size(), (text.size() + 1023) / 1024);
  EXPECT_EQ(percents.front(), 0);
  const std::size_t lastStep = (text.size() - 1) / 1024 * 1024;
  // The last call reports 4096 * 100 / 5040 = 81, the share read before the final step, not 100.
  EXPECT_EQ(percents.back(), static_cast<int>(lastStep * 100 / text.size()));
}

}  // namespace
}  // namespace quelin
