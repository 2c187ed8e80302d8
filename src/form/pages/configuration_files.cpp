#include "form/pages/configuration_transfer.h"
#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "model/file_dialogs.h"
#include "protocol/commands.h"
#include "voices/configuration_file.h"

namespace quelin {

// Configuration files (.cfg): saving reads the instrument's voice memory first and writes the
// file when all of it has arrived (Button10, run by the conversation); loading builds the voice
// memory from the file and writes it into the instrument. Both transfers run with the page
// control and the file buttons disabled.

namespace {

ConfigurationTableWords tableBufferWords(SessionState& state) {
  ConfigurationTableWords words{};
  for (std::size_t k = 0; k < words.size(); ++k) {
    words[k] = static_cast<std::uint16_t>(state.table.tableBuffer[k].load(std::memory_order_relaxed));
  }
  return words;
}

}  // namespace

void TForm1::Button17Click(Control&) {
  const std::optional<std::string> path = platform_.ui.saveFileDialog(dialogs::kSaveDialog3);
  if (!path) {
    return;
  }
  voicePage().configurationPath = *path;
  takeConfigurationTransferControls(*this);
  sendCommandAndSetState(state_, cmd::cmdPing(), configReadStart);
}

// The configuration read has arrived in tableBuffer: the file is written from it, with the
// page's voice and attack as the ones to start with.
void TForm1::Button10Click(Control&) {
  VoicePage& page = voicePage();
  page.image = ConfigurationImage::fromTableWords(tableBufferWords(state_));
  const std::string bytes =
      writeConfigurationFile(page.image, currentVoice(*this), currentAttack(*this), platform_.clock.localTime());
  if (const FileError error = saveFileBytes(page.configurationPath, bytes); error != FileError::None) {
    showMessage(platform_.ui, std::string(fileErrorText(error)));
  }
}

// A configuration load overwrites all twelve voices of the instrument without asking.
void TForm1::Button11Click(Control&) {
  const std::optional<std::string> path = platform_.ui.openFileDialog(dialogs::kOpenDialog3);
  if (!path) {
    return;
  }
  const ConfigurationFileResult loaded = loadConfigurationFile(*path);
  if (loaded.error != FileError::None) {
    showMessage(platform_.ui, std::string(fileErrorText(loaded.error)));
    return;
  }
  VoicePage& page = voicePage();
  page.configurationPath = *path;
  const LoadedConfiguration& configuration = loaded.configuration;
  if (configuration.startupVoice) {
    GroupBox4.setTag(*configuration.startupVoice);
  }
  if (configuration.startupAttack) {
    GroupBox11.setTag(*configuration.startupAttack);
  }
  for (const std::string& line : configurationMemoLines(configuration)) {
    Memo5.addLine(line);
  }
  applyConfiguration(configuration, currentVoice(*this), currentAttack(*this), page.image);
  const ConfigurationTableWords words = page.image.toTableWords();
  for (std::size_t k = 0; k < words.size(); ++k) {
    state_.table.tableBuffer[k].store(static_cast<std::int16_t>(words[k]), std::memory_order_relaxed);
  }
  takeConfigurationTransferControls(*this);
  state_.sendCursor = 0;
  sendCommandAndSetState(state_, cmd::cmdPing(), configWriteBlock);
}

}  // namespace quelin
