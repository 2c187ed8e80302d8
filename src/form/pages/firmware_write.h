#pragma once

#include <cstdint>

#include "firmware/firmware_image.h"
#include "protocol/frame.h"

namespace quelin {

class TForm1;

// The General Info page's firmware write: "Load firmware" pings the instrument with the first
// state, and every reply from then on leads to the next block or to its commit.
enum FirmwareWriteState : std::int32_t {
  firmwareSendBlock = 75,   // the echo or a commit's answer: send the next block
  firmwareCheckBlock = 76,  // the instrument's checksum of the block: commit it
};

// What the firmware write keeps between replies: the image a file filled and the write's place
// in it. Main thread only.
struct FirmwareWrite {
  FirmwareImage image;
  // The position in the block order that the write looks at next: 4 .. 256 (done).
  std::int32_t firmwareBlockCursor = 0;
  // Blocks committed so far.
  std::int32_t firmwareBlocksSent = 0;
};

// The position past the last one of the block order.
inline constexpr std::int32_t kFirmwareWriteEnd = static_cast<std::int32_t>(kFirmwareBlocks);

// The block that position q (4..255) of the write sends: positions 4..10 send blocks 10, 9,
// ..., 4 and every later position its own block, so the order is 10, 9, ..., 4, 11, ..., 255.
std::int32_t firmwareBlockAt(std::int32_t position);

void onFirmwareSendBlock(TForm1& form, const Frame& frame);
void onFirmwareCheckBlock(TForm1& form, const Frame& frame);

}  // namespace quelin
