#include "firmware/hex_loader.h"

#include <algorithm>
#include <cstdint>

#include "firmware/hex_record.h"

namespace quelin {

namespace {

// Longer records are refused rather than collected without end.
constexpr std::size_t kLargestRecordBytes = 1023;
constexpr std::size_t kProgressStep = 1024;

int digitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

class HexScanner {
 public:
  explicit HexScanner(FirmwareImage& image) : image_(image) { record_.bytes.reserve(kLargestRecordBytes + 1); }

  // Takes one byte of the file; returns false once the file has been refused.
  bool scan(char c, bool lastByte) {
    const int digit = digitValue(c);
    if (inRecord_ && digit < 0) {
      // Only CR ends a record, or whatever the file's last byte is.
      if (c != '\r' && !lastByte) {
        return fail("Incorrect symbol");
      }
      if (!endRecord()) {
        return false;
      }
    }
    if (!inRecord_ && c == ':') {
      beginRecord();
    } else if (inRecord_ && digit >= 0) {
      return addDigit(digit);
    }
    return true;
  }

  std::optional<FirmwareError> error() const { return error_; }

 private:
  void beginRecord() {
    inRecord_ = true;
    record_.bytes.clear();
    record_.digitCount = 0;
  }

  // The first, third, fifth ... digit is kept; the one after it completes a byte.
  bool addDigit(int digit) {
    if (record_.digitCount++ % 2 == 0) {
      keptDigit_ = digit;
      return true;
    }
    record_.bytes.push_back(static_cast<std::uint8_t>(keptDigit_ * 16 + digit));
    if (record_.bytes.size() > kLargestRecordBytes) {
      return fail("Too long string (line " + std::to_string(recordNumber_) + ").");
    }
    return true;
  }

  bool endRecord() {
    if (const std::string_view refused = applyHexRecord(record_, base_, image_); !refused.empty()) {
      return fail(std::string(refused));
    }
    ++recordNumber_;
    inRecord_ = false;
    return true;
  }

  bool fail(std::string reason) {
    error_ = FirmwareError{recordNumber_, std::move(reason)};
    return false;
  }

  FirmwareImage& image_;
  HexRecord record_;
  HexAddressBase base_;
  bool inRecord_ = false;
  int keptDigit_ = 0;
  int recordNumber_ = 1;
  std::optional<FirmwareError> error_;
};

std::int32_t countWrittenBlocks(const FirmwareImage& image) {
  return static_cast<std::int32_t>(
      std::count(image.firmwareBlockUsed.begin() + kFirstWrittenBlock, image.firmwareBlockUsed.end(), 1));
}

}  // namespace

std::string incorrectDataMessage(const FirmwareError& error) {
  return "INCORRECT DATA\r\n\r\nLine " + std::to_string(error.recordNumber) + ": " + error.reason;
}

FirmwareLoad loadFirmwareImage(std::string_view hexText, const HexScanProgress& progress) {
  FirmwareLoad load;
  HexScanner scanner(load.image);
  const std::size_t size = hexText.size();
  for (std::size_t p = 0; p < size; ++p) {
    if (!scanner.scan(hexText[p], p + 1 == size)) {
      load.error = scanner.error();
      return load;
    }
    if (progress && p % kProgressStep == 0) {
      progress(static_cast<int>(static_cast<std::uint64_t>(p) * 100 / size));
    }
  }
  // A record still open at the end of the file (its last byte was a digit) is dropped.
  load.image.firmwareBlockCount = countWrittenBlocks(load.image);
  return load;
}

}  // namespace quelin
