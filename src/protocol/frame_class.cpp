#include "protocol/frame_class.h"

namespace quelin {

namespace {
constexpr std::uint8_t kStreamBit = 0x10;
constexpr std::uint8_t kStreamIdMask = 0x3E;

struct StreamId {
  std::uint8_t bits;
  FrameClass frameClass;
};

constexpr StreamId kStreamIds[] = {
    {0x16, FrameClass::ChunkEnd},    {0x18, FrameClass::VolumeHeader}, {0x1A, FrameClass::PitchSnapshotHeader},
    {0x1C, FrameClass::PitchColumn}, {0x10, FrameClass::Samples},      {0x12, FrameClass::TableSamples},
};
}  // namespace

FrameClass classifyIdByte(std::uint8_t idByte) {
  if ((idByte & kStreamBit) == 0) {
    return FrameClass::Reply;
  }
  for (const StreamId& stream : kStreamIds) {
    if ((idByte & kStreamIdMask) == stream.bits) {
      return stream.frameClass;
    }
  }
  return FrameClass::Ignored;
}

}  // namespace quelin
