#include "cli/firmware_estimate.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

TEST(FirmwareEstimate, ABlockIsItsFramesTheChecksumAndTheCommitAtTheLinesSpeed) {
  // 256 frames of the block, the checksum reply, the commit and its answer: 259 x 13 bytes, 10
  // bits each at 38400 baud, and a 10 ms tick for each of the two round trips.
  const double block = 259 * 13 * 10 / 38400.0 + 0.020;
  EXPECT_DOUBLE_EQ(estimatedWriteSeconds(1), block);
  EXPECT_DOUBLE_EQ(estimatedWriteSeconds(252), 252 * block);
  EXPECT_EQ(estimatedWriteSeconds(0), 0.0);
}

TEST(FirmwareEstimate, TheCheckListsTheSectionsAsTheQuestionDoes) {
  FirmwareImage image;
  image.firmwareSections = {1, 0, 1};
  image.firmwareBlockCount = 8;
  EXPECT_EQ(firmwareCheckText(image),
            "Next sections will be overwritten:\n"
            "   - code\n"
            "   - tables\n"
            "Blocks: 8\n"
            "Estimated time: 7.2 s at 38400 baud\n");
  EXPECT_EQ(firmwareCheckText(FirmwareImage{}), "");
}

}  // namespace
}  // namespace quelin::cli
