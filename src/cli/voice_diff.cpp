/*
 * Builds the lines where the Voice Manager's list and a loaded voice file disagree. The list is
 * formatted once by voiceListForTerminal, so each printed line reuses the row's terminal form. The
 * trimmed name row is compared with the file's name. Each later row is compared through
 * fileWordFor with the file's word at its byte address, and a mismatch gets fileSays's note
 * appended.
 */
#include "cli/voice_diff.h"

#include <optional>

#include "cli/terminal_text.h"
#include "cli/voice_list_text.h"
#include "model/number_text.h"
#include "voices/parameter_rows.h"

namespace quelin::cli {

namespace {

// The file's word for the parameter a list row shows; nothing when the row shows no parameter
// or the file does not hold it.
std::optional<std::int32_t> fileWordFor(std::size_t row, std::span<const std::int32_t> rowAddress,
                                        const LoadedVoice& file) {
  // Rows past the address table have no parameter to look up.
  if (row >= rowAddress.size()) {
    return std::nullopt;
  }
  const std::int32_t address = rowAddress[row];
  // Only addresses from the first parameter up to, but not including, the address after the last
  // one index a word of the file.
  if (address < kFirstParameterAddress || address >= parameterAddress(kParameterCount)) {
    return std::nullopt;
  }
  const std::int32_t word = file.words[static_cast<std::size_t>(parameterIndex(address))];
  return word == missingValueMarker ? std::nullopt : std::optional(word);
}

std::string fileSays(const std::string& text) {
  return "  (file: " + text + ")";
}

}  // namespace

std::vector<std::string> voiceDifferences(std::span<const std::string> rows, std::span<const std::int32_t> rowAddress,
                                          const LoadedVoice& file) {
  std::vector<std::string> lines;
  // An empty list yields no lines, and this also guards the reads of rows[0] and shown[0] below.
  if (rows.empty()) {
    return lines;
  }
  const std::vector<std::string> shown = voiceListForTerminal(rows);
  if (trimmedBlanks(rows[0]) != file.name) {
    lines.push_back(shown[0] + fileSays(instrumentTextForTerminal(file.name)));
  }
  for (std::size_t row = 1; row < rows.size(); ++row) {
    const std::optional<RowParts> parts = splitRow(rows[row]);
    const std::optional<std::int32_t> fileWord = fileWordFor(row, rowAddress, file);
    if (!parts || !fileWord) {
      continue;
    }
    if (leadingInteger(parts->value) != *fileWord) {
      lines.push_back(shown[row] + fileSays(valueText(*fileWord)));
    }
  }
  return lines;
}

}  // namespace quelin::cli
