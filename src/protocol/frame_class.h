#pragma once

#include <cstdint>

namespace quelin {

// How the receive side sorts a valid frame, by its id byte. Replies and chunk ends go to the
// one-frame mailbox; the stream classes feed the measurement buffers.
enum class FrameClass {
  Reply,                // bit 4 clear
  ChunkEnd,             // AND 0x3E = 0x16
  VolumeHeader,         // AND 0x3E = 0x18
  PitchSnapshotHeader,  // AND 0x3E = 0x1A
  PitchColumn,          // AND 0x3E = 0x1C
  Samples,              // AND 0x3E = 0x10
  TableSamples,         // AND 0x3E = 0x12
  Ignored,              // any other id with bit 4 set
};

// The stream tests look at bits 1..5 only, so ids 0x50..0x5E sort like 0x10..0x1E.
FrameClass classifyIdByte(std::uint8_t idByte);

}  // namespace quelin
