#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/pages/voice_status.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"

namespace quelin {

// The poll ring while the page is shown: the current voice and attack, the value of the chosen
// row, the live levels, and round again. Another voice at the instrument means a full re-read.

void onVoicesPollSummary(TForm1& form, const Frame& frame) {
  VoicePage& page = form.voicePage();
  const std::int32_t voice = takeReportedVoiceAndAttack(form, frame);
  // A shorter voice was loaded: the chosen row no longer exists.
  if (static_cast<std::int32_t>(form.ListBox1.items().size()) <= selectedRow(form)) {
    form.ListBox1.setItemIndex(0);
    setSelectedRow(form, form.ListBox1.itemIndex());
    hideValueEditors(form);
  }
  if (voice != page.lastVoice) {
    sendCommandAndSetState(form.state(), cmd::cmdPing(), voicesAwaitEcho);
  } else {
    page.polledRow = selectedRow(form);
    sendCommandAndSetState(form.state(), cmd::cmdReadVoiceWords(VoicePage::entry(page.rowAddress, page.polledRow), 0),
                           voicesPollValue);
  }
  page.lastVoice = voice;
}

void onVoicesPollValue(TForm1& form, const Frame& frame) {
  VoicePage& page = form.voicePage();
  form.Edit28.setText("LoopTag=" + std::to_string(selectedRow(form)));
  const std::int32_t value = frame.word1;
  const auto row = static_cast<std::size_t>(page.polledRow);
  std::vector<std::string> rows = form.ListBox1.items();
  // The name row is never refreshed; spacer rows are empty and stay so.
  if (page.polledRow > 0 && row < rows.size() && value != page.lastPolledValue && !rows[row].empty()) {
    rows[row] = refreshedRowText(rows[row], value);
    form.ListBox1.setItems(std::move(rows));
    page.lastPolledValue = value;
  }
  sendCommandAndSetState(form.state(), cmd::cmdReadLevels(), voicesPollLevels);
}

void onVoicesPollLevels(TForm1& form, const Frame& frame) {
  form.CheckBox2.setChecked(isMuted(frame.data4()));
  form.CheckBox2.show();
  form.Panel27.setCaption(levelsText(frame.data3(), frame.data4()));
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesPollSummary);
}

}  // namespace quelin
