/*
 * Writes configuration files from an image, reads them back, and turns a loaded one into an image
 * for the instrument. Saving builds the text line by line from the image's slots, taking each
 * voice's parameter comments from its descriptor table. Reading goes through ProfileReader, which
 * pulls the startup settings and each voice's name and parameters from their sections into a
 * LoadedConfiguration without touching any image. applyConfiguration then writes those values into
 * an image, and configurationMemoLines lists them for the service memo.
 */
#include "voices/configuration_file.h"

#include <algorithm>

#include "voices/descriptor_tables.h"
#include "voices/file_text.h"
#include "voices/parameter_rows.h"
#include "voices/profile_reader.h"

namespace quelin {

namespace {

constexpr std::string_view kSettings = "Settings";
// Startup values above this are ignored when a file is loaded.
constexpr std::int32_t kHighestStartupValue = 254;

// Every line, the empty ones included, ends with kLineEnd, so each block is followed by a bare
// line end.
void addLine(std::string& file, std::string_view line) {
  file += line;
  file += kLineEnd;
}

std::string voiceSection(int n) {
  return "Voice" + std::to_string(n);
}

void addVoiceBlock(std::string& file, int n, const VoiceRecord& voice) {
  addLine(file, "[" + voiceSection(n) + "]");
  addLine(file, "Name= " + nameForFile(voice.nameText()));
  // The low 16 bits of Param0 pick the comment table, so a voice whose Param0 is 258 gets only
  // table 0's AlgN row here, even though the voice list shows table 2.
  const int table = configurationTableOf(voice.param[0]);
  for (int i = 0; i < kParameterCount; ++i) {
    const ParameterDescriptor& descriptor = parameterDescriptor(table, i);
    // Rows with an empty name are skipped, so Param numbers in a block can have gaps; spacer rows
    // have names and are written.
    if (descriptor.shown()) {
      addLine(file, parameterLine(i, valueText(voice.param[i]), descriptor.name));
    }
  }
  addLine(file, "");
}

// The value is read as an integer with missingValueMarker as the fallback, and any result outside
// 0..254 becomes nullopt.
std::optional<std::int32_t> startupValue(const ProfileReader& profile, std::string_view key) {
  const std::int32_t value = profile.readInt(kSettings, key, missingValueMarker);
  if (value < 0 || value > kHighestStartupValue) {
    return std::nullopt;
  }
  return value;
}

// Copies the name and its terminating zero to the start of the name field; a name of 32
// characters fills the field and has no zero. The rest of the field keeps its bytes.
void putName(VoiceRecord& slot, std::string_view name) {
  // A longer name is cut: a 40-character name keeps its first 32 characters and gets no zero.
  const std::size_t length = std::min<std::size_t>(name.size(), kVoiceNameLength);
  std::copy_n(name.begin(), length, slot.name.begin());
  if (length < kVoiceNameLength) {
    slot.name[length] = '\0';
  }
}

}  // namespace

std::string writeConfigurationFile(const ConfigurationImage& image, std::int32_t startupVoice,
                                   std::int32_t startupAttack, const std::tm& created) {
  std::string file;
  addLine(file, "; QuelinCenter - Theremin Configuration file");
  addLine(file, createdLine(created));
  addLine(file, "");
  addLine(file, "[Settings]");
  addLine(file, "StartupVoice=  " + valueText(startupVoice));
  addLine(file, "StartupAttack= " + valueText(startupAttack));
  addLine(file, "");
  for (int n = 0; n < kVoiceSlots; ++n) {
    addVoiceBlock(file, n, image.slot(n));
  }
  return file;
}

ConfigurationFileResult readConfigurationFile(std::string_view bytes) {
  ConfigurationFileResult result;
  // The size check comes before any parsing: a 9-byte file is NoData even if it is well formed.
  if (bytes.size() < kMinimumFileBytes) {
    result.error = FileError::NoData;
    return result;
  }
  const ProfileReader profile(bytes);
  LoadedConfiguration& configuration = result.configuration;
  configuration.startupVoice = startupValue(profile, "StartupVoice");
  configuration.startupAttack = startupValue(profile, "StartupAttack");
  for (int n = 0; n < kVoiceSlots; ++n) {
    const std::string section = voiceSection(n);
    LoadedVoice& voice = configuration.voices[n];
    // The name is read with a limit of kVoiceNameLength characters and defaults to empty.
    voice.name = profile.readString(section, "Name", "", kVoiceNameLength);
    for (int i = 0; i < kParameterCount; ++i) {
      // An absent Param key reads as 0, so a block without Param5 sets parameter 5 to 0 instead of
      // keeping the old value.
      voice.words[i] = profile.readInt(section, "Param" + std::to_string(i), 0);
    }
  }
  return result;
}

ConfigurationFileResult loadConfigurationFile(const std::filesystem::path& path) {
  FileBytes file = readFileBytes(path);
  if (file.error != FileError::None) {
    // A read failure is passed on with an empty configuration.
    return {file.error, {}};
  }
  return readConfigurationFile(file.bytes);
}

void applyConfiguration(const LoadedConfiguration& configuration, std::int32_t startupVoice, std::int32_t startupAttack,
                        ConfigurationImage& image) {
  for (int n = 0; n < kVoiceSlots; ++n) {
    // Starting from the slot's current record keeps the name-field bytes past the terminating
    // zero, because putName writes only the name and its zero.
    VoiceRecord slot = image.slot(n);
    putName(slot, configuration.voices[n].name);
    slot.param = configuration.voices[n].words;
    image.setSlot(n, slot);
  }
  // The reserved slots and settings are written after the voices; the startup values are the
  // caller's, not the file's optionals.
  image.setReservedAndSettings(startupVoice, startupAttack);
}

std::vector<std::string> configurationMemoLines(const LoadedConfiguration& configuration) {
  std::vector<std::string> lines;
  for (int n = 0; n < kVoiceSlots; ++n) {
    for (int i = 0; i < kParameterCount; ++i) {
      // kNameWordCount + i is the parameter's word index in the slot: parameter 0 of Voice3 gives
      // "Voice3 8 " followed by its value.
      lines.push_back(voiceSection(n) + " " + std::to_string(kNameWordCount + i) + " " +
                      valueText(configuration.voices[n].words[i]));
    }
  }
  return lines;
}

}  // namespace quelin
