/*
 * Sorts a received id byte. A byte with bit 4 clear is a reply. Otherwise bits 1..5 are matched in
 * order against the stream table, and a byte that matches no entry is ignored.
 */
#include "protocol/frame_class.h"

#include "protocol/stream_ids.h"

namespace quelin {

namespace {
constexpr std::uint8_t kStreamBit = 0x10;

struct StreamId {
  std::uint8_t bits;
  FrameClass frameClass;
};

constexpr StreamId kStreamIds[] = {
    {stream::kChunkEnd, FrameClass::ChunkEnd},
    {stream::kVolumeHeader, FrameClass::VolumeHeader},
    {stream::kPitchSnapshotHeader, FrameClass::PitchSnapshotHeader},
    {stream::kPitchColumn, FrameClass::PitchColumn},
    {stream::kSamples, FrameClass::Samples},
    {stream::kTableSamples, FrameClass::TableSamples},
};
}  // namespace

FrameClass classifyIdByte(std::uint8_t idByte) {
  if ((idByte & kStreamBit) == 0) {
    return FrameClass::Reply;
  }
  for (const StreamId& entry : kStreamIds) {
    // 0x13 AND 0x3E is 0x12, so 0x13 sorts as TableSamples.
    if ((idByte & stream::kIdMask) == entry.bits) {
      return entry.frameClass;
    }
  }
  return FrameClass::Ignored;
}

}  // namespace quelin
