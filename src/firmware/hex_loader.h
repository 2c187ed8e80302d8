#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "firmware/firmware_image.h"

namespace quelin {

// Why a firmware file was refused, and the record the scan stopped at.
struct FirmwareError {
  // 1 for the first record, plus one for every record that ended before (blank lines and text
  // between records do not count).
  int recordNumber = 1;
  // "Incorrect symbol", "Incorrect record length", "Incorrect record checksum" or
  // "Too long string (line n).".
  std::string reason;
};

// "INCORRECT DATA\r\n\r\nLine " n ": " reason.
std::string incorrectDataMessage(const FirmwareError& error);

struct FirmwareLoad {
  // Set when the file was refused; the image is then incomplete and must not be sent.
  std::optional<FirmwareError> error;
  FirmwareImage image;
};

// Gets the share of the file scanned so far, in whole percent, every 1024 bytes.
using HexScanProgress = std::function<void(int percent)>;

// Reads an Intel HEX file into the image of the instrument's program memory, checking every
// record on the way and stopping at the first fault.
//
// A record runs from ":" to the first character that is not a hexadecimal digit (either case),
// which must be CR or the file's last byte: a file with LF-only line ends is refused. Records
// of fewer than 7 bytes (the end-of-file record among them) are passed over unchecked. Data
// records are copied to the image; extended linear address records (only their low three bits)
// and extended segment address records move the records that follow within the 512 KiB image.
FirmwareLoad loadFirmwareImage(std::string_view hexText, const HexScanProgress& progress = {});

}  // namespace quelin
