#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quelin {

// The instrument's program memory as a firmware file fills it: addresses 0x00000 .. 0x7FFFF in
// 256 blocks of 2048 bytes, the unit the instrument's FLASH is written in.
inline constexpr std::size_t kFirmwareImageSize = 0x80000;
inline constexpr std::size_t kFirmwareBlockSize = 0x800;
inline constexpr std::size_t kFirmwareBlocks = kFirmwareImageSize / kFirmwareBlockSize;
// Blocks 0..3 (0x00000 .. 0x01FFF) hold the instrument's loader, which is never written.
inline constexpr std::size_t kFirstWrittenBlock = 4;

// The parts of the instrument a file overwrites, by the address a data record starts at.
enum FirmwareSection : std::size_t {
  kSectionCode = 0,    // 0x02000 .. 0x057FF
  kSectionVoices = 1,  // 0x05800 .. 0x05FFF
  kSectionTables = 2,  // 0x06000 and above
};
inline constexpr std::size_t kFirmwareSectionCount = 3;

struct FirmwareImage {
  // Every byte the file does not give is 0x00.
  std::vector<std::uint8_t> firmwareImage = std::vector<std::uint8_t>(kFirmwareImageSize, 0x00);
  // Flag b is 1 when a data record starts inside block b.
  std::array<std::uint8_t, kFirmwareBlocks> firmwareBlockUsed{};
  // Code, voices, tables: 1 when a data record starts in that section.
  std::array<std::uint8_t, kFirmwareSectionCount> firmwareSections{};
  // The blocks to be written: those of 4 .. 255 whose flag is 1.
  std::int32_t firmwareBlockCount = 0;
};

}  // namespace quelin
