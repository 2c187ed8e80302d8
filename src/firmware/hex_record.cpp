#include "firmware/hex_record.h"

#include <algorithm>
#include <numeric>

namespace quelin {

namespace {

constexpr std::size_t kSmallestCheckedRecord = 7;
// Byte count, two address bytes, type and checksum around the data.
constexpr std::size_t kRecordFrameDigits = 10;

constexpr std::uint8_t kDataRecord = 0x00;
constexpr std::uint8_t kExtendedSegmentAddress = 0x02;
constexpr std::uint8_t kExtendedLinearAddress = 0x04;

constexpr std::size_t kCountByte = 0;
constexpr std::size_t kAddressHighByte = 1;
constexpr std::size_t kAddressLowByte = 2;
constexpr std::size_t kTypeByte = 3;
constexpr std::size_t kFirstDataByte = 4;

constexpr std::uint32_t kCodeStart = 0x2000;
constexpr std::uint32_t kVoicesStart = 0x5800;
constexpr std::uint32_t kTablesStart = 0x6000;

std::uint32_t firstDataWord(const HexRecord& record) {
  return (std::uint32_t{record.bytes[kFirstDataByte]} << 8) | record.bytes[kFirstDataByte + 1];
}

// The instrument has 512 KiB: of a linear address record's 64 KiB page number only the low three
// bits count, so page 8 is page 0 again.
std::uint32_t linearBase(std::uint32_t page) {
  return (page & 7) << 16;
}

// objcopy and other tools describe every image below 1 MiB with segment address records (the
// segment times 16 is the base), not linear ones. Without them all data above 64 KiB would land
// in the first 64 KiB; the base is cut to the image as the linear page is.
std::uint32_t segmentBase(std::uint32_t segment) {
  return (segment << 4) & (kFirmwareImageSize - 1);
}

void markSection(std::uint32_t address, FirmwareImage& image) {
  if (address >= kTablesStart) {
    image.firmwareSections[kSectionTables] = 1;
  } else if (address >= kVoicesStart) {
    image.firmwareSections[kSectionVoices] = 1;
  } else if (address >= kCodeStart) {
    image.firmwareSections[kSectionCode] = 1;
  }
}

// Copies a data record's bytes to the image from `address` on. The block and the section are
// those of the record's first byte, even when its data run on into the next block. Bytes that
// would fall beyond 0x7FFFF (a record starting near the top of the image) are dropped, and a
// record that starts beyond it (possible only with a segment base) is dropped whole: the image
// is exactly as large as the instrument's memory.
void copyData(const HexRecord& record, std::uint32_t address, FirmwareImage& image) {
  if (address >= kFirmwareImageSize) {
    return;
  }
  image.firmwareBlockUsed[address / kFirmwareBlockSize] = 1;
  markSection(address, image);
  const std::size_t dataLength = record.bytes[kCountByte];
  const std::size_t kept = std::min(dataLength, kFirmwareImageSize - address);
  const auto data = record.bytes.begin() + kFirstDataByte;
  std::copy(data, data + static_cast<std::ptrdiff_t>(kept), image.firmwareImage.begin() + address);
}

}  // namespace

std::string_view applyHexRecord(const HexRecord& record, HexAddressBase& base, FirmwareImage& image) {
  const std::vector<std::uint8_t>& bytes = record.bytes;
  if (bytes.size() < kSmallestCheckedRecord) {
    return {};
  }
  if (2 * std::size_t{bytes[kCountByte]} + kRecordFrameDigits != record.digitCount) {
    return "Incorrect record length";
  }
  if (static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u)) != 0) {
    return "Incorrect record checksum";
  }
  const std::uint8_t type = bytes[kTypeByte];
  if (type == kExtendedLinearAddress) {
    base.upper = linearBase(firstDataWord(record));
  } else if (type == kExtendedSegmentAddress) {
    base.upper = segmentBase(firstDataWord(record));
  }
  const std::uint32_t address = ((std::uint32_t{bytes[kAddressHighByte]} << 8) | bytes[kAddressLowByte]) + base.upper;
  if (type == kDataRecord) {
    copyData(record, address, image);
  }
  return {};
}

}  // namespace quelin
