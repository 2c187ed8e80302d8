// Arbitrary bytes as a voice file (.vx) and as a configuration file (.cfg), both read through
// the initialization-file reader. A configuration that loads is then put into the instrument's
// image, listed in the service memo and written back as a file, as loading and saving do.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "voices/configuration_file.h"
#include "voices/profile_reader.h"
#include "voices/voice_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelin;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // A few lookups beyond what the loaders ask, with the cases and blanks hand-edited files have.
  const ProfileReader reader(bytes);
  (void)reader.readString("settings", "NAME", "-", 32);
  (void)reader.readInt("Voice11", "Param23", -1);

  (void)readVoiceFile(bytes);

  const ConfigurationFileResult loaded = readConfigurationFile(bytes);
  if (loaded.error != FileError::None) {
    return 0;
  }
  const LoadedConfiguration& configuration = loaded.configuration;
  ConfigurationImage image;
  applyConfiguration(configuration, configuration.startupVoice.value_or(0), configuration.startupAttack.value_or(0),
                     image);
  (void)configurationMemoLines(configuration);
  (void)writeConfigurationFile(image, configuration.startupVoice.value_or(0), configuration.startupAttack.value_or(0),
                               std::tm{});
  return 0;
}
