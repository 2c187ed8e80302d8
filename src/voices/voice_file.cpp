/*
 * Writes the Voice Manager's list as voice-file text and reads such text back into a loaded voice.
 * Writing emits a fixed header, the name, then one ParamN line per row that splitRow accepts,
 * numbering each line by its row's byte address. Reading parses the text with ProfileReader and
 * looks up Name and Param0 to Param23 in [CurrentVoice].
 */
#include "voices/voice_file.h"

#include "voices/file_text.h"
#include "voices/parameter_rows.h"
#include "voices/profile_reader.h"

namespace quelin {

namespace {

constexpr std::string_view kSection = "CurrentVoice";

void addLine(std::string& file, std::string_view line) {
  file += line;
  file += kLineEnd;
}

}  // namespace

std::string writeVoiceFile(std::span<const std::string> rows, std::span<const std::int32_t> rowAddress,
                           const std::tm& created) {
  std::string file;
  addLine(file, "; QuelinCenter - Voice file");
  addLine(file, createdLine(created));
  addLine(file, "");
  addLine(file, "[CurrentVoice]");
  addLine(file, "Name= " + (rows.empty() ? std::string() : nameForFile(rows[0])));
  // The loop stops at the shorter span, so a row without an address entry is never written.
  for (std::size_t r = 1; r < rows.size() && r < rowAddress.size(); ++r) {
    if (const auto parts = splitRow(rows[r])) {
      addLine(file,
              parameterLine(parameterIndex(rowAddress[r]), trimmedBlanks(parts->value), trimmedBlanks(parts->name)));
    }
  }
  return file;
}

VoiceFileResult readVoiceFile(std::string_view bytes) {
  VoiceFileResult result;
  // The size check comes before parsing, so a short file reports NoData rather than an empty
  // voice.
  if (bytes.size() < kMinimumFileBytes) {
    result.error = FileError::NoData;
    return result;
  }
  const ProfileReader profile(bytes);
  result.voice.name = profile.readString(kSection, "Name", "", kVoiceNameLength);
  for (int i = 0; i < kParameterCount; ++i) {
    result.voice.words[i] = profile.readInt(kSection, "Param" + std::to_string(i), missingValueMarker);
  }
  return result;
}

VoiceFileResult loadVoiceFile(const std::filesystem::path& path) {
  FileBytes file = readFileBytes(path);
  if (file.error != FileError::None) {
    return {file.error, {}};
  }
  return readVoiceFile(file.bytes);
}

}  // namespace quelin
