#include <array>

#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/pages/voice_status.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "link/mailbox.h"
#include "protocol/commands.h"
#include "protocol/replies.h"

namespace quelin {

// Reading the current voice: the status (table count, voice, attack), then the name eight bytes
// at a time, then the 24 parameters two at a time, each row built from the descriptor table the
// voice's AlgN picks.

namespace {

// The poll rewrites the polled row on its first value whatever that value is.
constexpr std::int32_t kNoPolledValue = static_cast<std::int32_t>(0xC0FEBABEu);
constexpr std::int32_t kBytesPerRead = 8;
constexpr std::int32_t kParameterBytes = 4 * kParameterCount;

void askNameBytes(TForm1& form, std::int32_t offset) {
  sendCommandAndSetState(form.state(), cmd::cmdReadVoiceWords(offset, offset + 4), voicesName);
}

void askParameterPair(TForm1& form, std::int32_t offset) {
  sendCommandAndSetState(form.state(),
                         cmd::cmdReadVoiceWords(kFirstParameterAddress + offset, kFirstParameterAddress + offset + 4),
                         voicesParameters);
}

// Adds the row of parameter `param` when its descriptor has a name.
void addParameterRow(TForm1& form, int param, std::int32_t value) {
  VoicePage& page = form.voicePage();
  const int tableCount = static_cast<int>(form.TabControl1.items().size());
  const std::optional<ParameterRow> row = parameterRow(page.voiceAlgorithm, param, value, tableCount);
  if (!row || page.rowCount >= VoicePage::kMaxParameterRows) {
    return;
  }
  form.ListBox1.addItem(row->text);
  page.rowCount += 1;
  const auto at = static_cast<std::size_t>(page.rowCount);
  page.rowAddress[at] = row->address;
  page.rowMin[at] = row->min;
  page.rowMax[at] = row->max;
}

}  // namespace

void onVoicesAwaitEcho(TForm1& form, const Frame& frame) {
  if (!isNormalEcho(frame)) {
    sendCommandAndSetState(form.state(), cmd::cmdPing(), voicesAwaitEcho);
    return;
  }
  setSelectedRow(form, 0);
  hideValueEditors(form);
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesSummary);
}

void onVoicesSummary(TForm1& form, const Frame& frame) {
  VoicePage& page = form.voicePage();
  form.Edit26.setText("Таблиц=" + std::to_string(frame.data1()));
  rebuildTableTabs(form, frame.data1());
  page.lastVoice = takeReportedVoiceAndAttack(form, frame);

  showConnected(form);
  form.TabSheet5.setEnabled(true);
  form.Button23Click(form.Button23);
  if (form.TabControl1.visible()) {
    form.widenForTableArea();
  }

  page.voiceName.clear();
  page.byteCursor = 0;
  form.ListBox1.clearItems();
  askNameBytes(form, page.byteCursor);
}

void onVoicesName(TForm1& form, const Frame& frame) {
  VoicePage& page = form.voicePage();
  const std::string bytes = frameBytesText(frame);
  std::array<std::uint8_t, kBytesPerRead> nameBytes{};
  std::copy(bytes.begin(), bytes.begin() + kBytesPerRead, nameBytes.begin());
  const bool ended = appendShownNameBytes(page.voiceName, nameBytes);
  page.byteCursor += kBytesPerRead;
  if (!ended && page.byteCursor < kVoiceNameLength) {
    askNameBytes(form, page.byteCursor);
    return;
  }
  form.ListBox1.addItem(page.voiceName);
  page.byteCursor = 0;
  page.rowCount = 0;
  askParameterPair(form, page.byteCursor);
}

void onVoicesParameters(TForm1& form, const Frame& frame) {
  VoicePage& page = form.voicePage();
  if (page.byteCursor == 0) {
    page.voiceAlgorithm = voiceAlgorithmOf(frame.word1);
  }
  const int param = parameterIndex(kFirstParameterAddress + page.byteCursor);
  addParameterRow(form, param, frame.word1);
  addParameterRow(form, param + 1, frame.word2);
  page.byteCursor += kBytesPerRead;
  if (page.byteCursor < kParameterBytes) {
    askParameterPair(form, page.byteCursor);
    return;
  }
  // The whole voice is in: the table area's preview is read next, then the poll begins.
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), tablePreviewStart);
  form.ListBox1.setItemIndex(selectedRow(form));
  page.lastPolledValue = kNoPolledValue;
}

void onVoicesReload(TForm1& form, const Frame&) {
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesSummary);
}

}  // namespace quelin
