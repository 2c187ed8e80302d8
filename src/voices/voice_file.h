#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "voices/file_access.h"
#include "voices/voice_record.h"

namespace quelin {

// A voice file (.vx): one voice's name and parameters in the layout of an initialization file,
// section [CurrentVoice]:
//
//   ; QuelinCenter - Voice file
//   ; Created: 6.3.2024 09:05
//
//   [CurrentVoice]
//   Name= Strings
//   Param0= 1           ; AlgN
//   Param1= 128         ; DFactor
//
// It is written from the Voice Manager's list as it stands, one line per named row (spacer rows
// are not written), and loaded into the instrument's current voice.

// The file's bytes for the list `rows` (row 0 the voice name, then the parameter rows) with
// `rowAddress[r]`, the byte address of row r's parameter (entry 0 unused). Names and values are
// the list's, trimmed of blanks and control characters; a row without an address is skipped.
std::string writeVoiceFile(std::span<const std::string> rows, std::span<const std::int32_t> rowAddress,
                           const std::tm& created);

// A voice read from a file, waiting to be written to the instrument (`loadedVoiceName`,
// `loadedVoiceWords`).
struct LoadedVoice {
  // At most 32 characters; empty when the file has no name, which clears the instrument's name.
  std::string name;
  // Parameter i, or missingValueMarker when the file does not hold it (it is then not written).
  std::array<std::int32_t, kParameterCount> words{};
};

struct VoiceFileResult {
  FileError error = FileError::None;
  LoadedVoice voice;
};

// Reads the [CurrentVoice] section; NoData for fewer than 10 bytes. A file without the section
// gives an empty name and every word missingValueMarker. Values are not checked against the
// parameters' ranges.
VoiceFileResult readVoiceFile(std::string_view bytes);

// readVoiceFile on the chosen file; CannotRead when it cannot be read.
VoiceFileResult loadVoiceFile(const std::filesystem::path& path);

}  // namespace quelin
