#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "voices/voice_file.h"

namespace quelin::cli {

// Where the voice the Voice Manager's list shows and a voice file differ, one line per row: the
// row as voiceListForTerminal shows it, then "  (file: " and the file's value or name and ")".
// `rows` is the list (row 0 the name), `rowAddress[r]` the byte address of row r's parameter.
// The name row compares the list's name, trimmed as a voice file writes it, with the file's.
// Parameter rows compare the value shown with the file's word for that parameter; a parameter
// the file does not hold is not compared (loading the file would leave it as it is), and spacer
// rows have nothing to compare.
std::vector<std::string> voiceDifferences(std::span<const std::string> rows, std::span<const std::int32_t> rowAddress,
                                          const LoadedVoice& file);

}  // namespace quelin::cli
