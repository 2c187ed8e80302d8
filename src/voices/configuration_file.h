#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "voices/configuration_image.h"
#include "voices/file_access.h"
#include "voices/voice_file.h"

namespace quelin {

// A configuration file (.cfg): the instrument's whole voice set in the layout of an
// initialization file:
//
//   ; QuelinCenter - Theremin Configuration file
//   ; Created: 6.3.2024 09:05
//
//   [Settings]
//   StartupVoice=  3
//   StartupAttack= 1
//
//   [Voice0]
//   Name= Choir
//   Param0= 2           ; AlgN
//   Param1= 3           ; TableN0
//   Param5= 64          ;  P1
//   ...
//   (an empty line after each of the twelve voice blocks)
//
// Saving writes it from the configuration image read from the instrument; loading builds an
// image from it that is written back into the instrument.

// The file's bytes: the startup voice and attack (the page's current ones), then voices 0..11
// of `image`. Each voice's parameter comments come from the table its Param0's low 16 bits pick
// (configurationTableOf); every named row is written, spacers included, with its name as stored.
std::string writeConfigurationFile(const ConfigurationImage& image, std::int32_t startupVoice,
                                   std::int32_t startupAttack, const std::tm& created);

struct LoadedConfiguration {
  // Present only when the file holds a value from 0 to 254; otherwise the current voice or
  // attack stays as it is. There is no check against 11 or 3.
  std::optional<std::int32_t> startupVoice;
  std::optional<std::int32_t> startupAttack;
  // Voices 0..11: the name (at most 32 characters, empty when absent) and the parameters (0 when
  // absent: a configuration sets every parameter of every voice).
  std::array<LoadedVoice, kVoiceSlots> voices{};
};

struct ConfigurationFileResult {
  FileError error = FileError::None;
  LoadedConfiguration configuration;
};

// Reads [Settings] and [Voice0] .. [Voice11]; NoData for fewer than 10 bytes. Everything else in
// the file is ignored.
ConfigurationFileResult readConfigurationFile(std::string_view bytes);

// readConfigurationFile on the chosen file; CannotRead when it cannot be read.
ConfigurationFileResult loadConfigurationFile(const std::filesystem::path& path);

// Puts a loaded configuration into `image`, ready to be written to the instrument: each voice's
// name with its terminating zero at the start of its slot's name field (the bytes after the zero
// keep what they held) and its 24 parameters; then the reserved slots and the startup voice and
// attack (`startupVoice`, `startupAttack`: the current ones after the file's were taken).
void applyConfiguration(const LoadedConfiguration& configuration, std::int32_t startupVoice, std::int32_t startupAttack,
                        ConfigurationImage& image);

// The service memo's account of a load: "Voice" + n + " " + (8 + i) + " " + value for each
// voice n and parameter i (8 + i is the word's index in the slot).
std::vector<std::string> configurationMemoLines(const LoadedConfiguration& configuration);

}  // namespace quelin
