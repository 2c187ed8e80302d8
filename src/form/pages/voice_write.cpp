#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/pages/voice_status.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"

namespace quelin {

// Writing into the instrument's current voice, word by word: the instrument answers none of
// these frames, so they all go out in one tick and a ping then waits for it to catch up. The
// voice is re-read afterwards, so the list shows what the instrument now holds.

namespace {

void writeName(TForm1& form, std::string_view name) {
  const auto words = nameWords(name);
  for (std::size_t w = 0; w < words.size(); ++w) {
    sendCommand(form.state(), cmd::cmdWriteVoiceWord(static_cast<std::int32_t>(4 * w), words[w]));
  }
}

}  // namespace

void onVoiceWriteName(TForm1& form, const Frame&) {
  writeName(form, form.Edit27.text());
  sendCommandAndSetState(form.state(), cmd::cmdPing(), voicesReload);
}

void onVoiceWriteFile(TForm1& form, const Frame&) {
  const VoicePage& page = form.voicePage();
  writeName(form, page.loadedVoiceName);
  for (int param = 0; param < kParameterCount; ++param) {
    const std::int32_t value = page.loadedVoiceWords[static_cast<std::size_t>(param)];
    // The file did not hold this parameter: the instrument keeps its own.
    if (value != missingValueMarker) {
      sendCommand(form.state(), cmd::cmdWriteVoiceWord(parameterAddress(param), value));
    }
  }
  sendCommandAndSetState(form.state(), cmd::cmdPing(), voicesReload);
  setSelectedRow(form, 0);
  hideValueEditors(form);
}

}  // namespace quelin
