#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "form/main_window_controls.h"
#include "form/pages/table_area.h"
#include "session/chunk_read.h"
#include "voices/voice_model.h"

namespace quelin {

// What the Voice Manager's conversation keeps between replies, and the voice and configuration
// on their way between a file and the instrument. Main thread only.
struct VoicePage {
  static constexpr int kMaxParameterRows = kParameterCount;

  // The voice being read: its name so far and the byte offset of the next read (name: 0, 8,
  // 16, 24; parameters: 0, 8, ..., 88 after byte 32).
  std::string voiceName;
  std::int32_t byteCursor = 0;
  std::int32_t voiceAlgorithm = 0;

  // The parameter rows of the list, indexed by list row 1..24 (entry 0 is the name row).
  std::int32_t rowCount = 0;
  std::array<std::int32_t, kMaxParameterRows + 1> rowAddress{};
  std::array<std::int32_t, kMaxParameterRows + 1> rowMin{};
  std::array<std::int32_t, kMaxParameterRows + 1> rowMax{};

  // The poll: the voice last reported, the row asked for and the value last written into it.
  std::int32_t lastVoice = 0;
  std::int32_t polledRow = 0;
  std::int32_t lastPolledValue = 0;

  // A voice read from a voice file, waiting for the next reply to be written.
  std::string loadedVoiceName;
  std::array<std::int32_t, kParameterCount> loadedVoiceWords{};

  // The instrument's voice memory as a configuration file builds it: the parts a file does not
  // hold keep what the image held before.
  ConfigurationImage image;
  // The configuration file chosen last: the one a configuration read is saved into.
  std::string configurationPath;

  // The table area beside the page: its preview and the table file in transit.
  TableArea tables;

  // The table or configuration read for a file under way (never both at once).
  session::ChunkRead storedRead;

  // Entry `row` of rowAddress, rowMin or rowMax; rows outside 1..24 read as 0.
  static std::int32_t entry(const std::array<std::int32_t, kMaxParameterRows + 1>& entries, int row) {
    return row >= 0 && row <= kMaxParameterRows ? entries[static_cast<std::size_t>(row)] : 0;
  }
};

// The page state the controls keep in their tags: the current voice (GroupBox4), the current
// attack level (GroupBox11), the chosen list row (Edit32) and the slider position last acted on
// (TrackBar1).
inline std::int32_t currentVoice(const MainWindowControls& form) {
  return form.GroupBox4.tag();
}
inline std::int32_t currentAttack(const MainWindowControls& form) {
  return form.GroupBox11.tag();
}
inline std::int32_t selectedRow(const MainWindowControls& form) {
  return form.Edit32.tag();
}
inline void setSelectedRow(MainWindowControls& form, std::int32_t row) {
  form.Edit32.setTag(row);
}
inline std::int32_t lastSliderPosition(const MainWindowControls& form) {
  return form.TrackBar1.tag();
}

}  // namespace quelin
