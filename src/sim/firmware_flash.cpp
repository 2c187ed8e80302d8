/*
 * Keeps the flash as a byte vector filled with the erased value. Each 16-bit value of a written
 * block is unpacked into two bytes, low byte first, and each accepted block number is logged, so
 * writeOrder() shows order and repeats.
 */
#include "sim/firmware_flash.h"

namespace quelin::sim {

namespace {
constexpr unsigned kBitsPerByte = 8;
constexpr std::uint16_t kByteMask = 0xFF;
}  // namespace

FirmwareFlash::FirmwareFlash() : bytes_(kBytes, kErased) {}

bool FirmwareFlash::writeBlock(std::size_t number, std::span<const std::uint16_t, block::kValues> values) {
  if (number < kLoaderBlocks || number >= kBlocks) {
    return false;
  }
  // Block n starts at byte n × kBlockBytes (block 4 at 8192). The range check above keeps the
  // whole block inside the vector.
  auto at = bytes_.begin() + static_cast<std::ptrdiff_t>(number * kBlockBytes);
  for (const std::uint16_t value : values) {
    *at++ = static_cast<std::uint8_t>(value & kByteMask);
    *at++ = static_cast<std::uint8_t>(value >> kBitsPerByte);
  }
  writeOrder_.push_back(static_cast<std::uint16_t>(number));
  return true;
}

std::span<const std::uint8_t> FirmwareFlash::blockBytes(std::size_t number) const {
  return std::span<const std::uint8_t>(bytes_).subspan(number * kBlockBytes, kBlockBytes);
}

}  // namespace quelin::sim
