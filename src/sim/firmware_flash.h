#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/block_transfer.h"

namespace quelin::sim {

// The instrument's program memory: 512 KiB of FLASH in 256 blocks of 2048 bytes, erased (0xFF)
// where nothing was written. Blocks 0 .. 3 hold the loader that writes the others; it never
// overwrites itself. A block travels as 1024 16-bit values, each the little-endian pair of two
// bytes: value k holds byte 2k in its low half and byte 2k + 1 in its high half.
class FirmwareFlash {
 public:
  static constexpr std::size_t kBlockBytes = 2 * block::kValues;
  static constexpr std::size_t kBlocks = 256;
  static constexpr std::size_t kBytes = kBlocks * kBlockBytes;
  static constexpr std::size_t kLoaderBlocks = 4;
  static constexpr std::uint8_t kErased = 0xFF;

  FirmwareFlash();

  // Writes block `number`; false, and nothing changes, for a loader block or a number past the
  // end.
  bool writeBlock(std::size_t number, std::span<const std::uint16_t, block::kValues> values);

  std::span<const std::uint8_t> bytes() const { return bytes_; }
  std::span<const std::uint8_t> blockBytes(std::size_t number) const;
  // The numbers of the blocks written, in the order they were written (a block written twice
  // appears twice).
  const std::vector<std::uint16_t>& writeOrder() const { return writeOrder_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint16_t> writeOrder_;
};

}  // namespace quelin::sim
