#pragma once

#include <cstddef>
#include <cstdint>

namespace quelin {

// Ids of the frames the instrument sends without being asked for each one: the streams and the
// end of a chunk of stored data. The receive side tests only bits 1..5 of the id byte
// (AND 0x3E), so 0x13 is a table-samples frame as well (bit 0 of the id byte is bit 0 of word 1).
// From the program, 0x10 and 0x12 are data frames of a block write instead.
namespace stream {

inline constexpr std::uint8_t kIdMask = 0x3E;
inline constexpr std::uint8_t kSamples = 0x10;
inline constexpr std::uint8_t kTableSamples = 0x12;
inline constexpr std::uint8_t kChunkEnd = 0x16;
inline constexpr std::uint8_t kVolumeHeader = 0x18;
inline constexpr std::uint8_t kPitchSnapshotHeader = 0x1A;
inline constexpr std::uint8_t kPitchColumn = 0x1C;

// Four values a table-samples frame, 256 values (64 frames) a chunk, then the chunk end.
inline constexpr std::size_t kValuesPerFrame = 4;
inline constexpr std::size_t kValuesPerChunk = 256;
inline constexpr std::size_t kFramesPerChunk = kValuesPerChunk / kValuesPerFrame + 1;

}  // namespace stream
}  // namespace quelin
