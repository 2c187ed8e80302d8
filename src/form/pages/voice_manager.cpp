/*
 * Sets up the Voice Manager page. Entering it widens the form for the table area when that area
 * shows, sets the instrument idle and fits the status panel. Every reply is routed through one
 * state table keyed by processState, which covers voice polling, voice writes, table and
 * configuration reads and writes, and reloads. Silence shows the link as down and resets the page.
 * A reset that finds a transfer running reports it and gives the transfer's controls back.
 */
#include <array>

#include "form/pages/configuration_transfer.h"
#include "form/pages/pages.h"
#include "form/pages/table_area.h"
#include "form/pages/voice_manager_states.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "session/conversation.h"
#include "session/state_table.h"

namespace quelin {

namespace {

// This is the pixel gap left between Panel26's right edge and Panel27.
constexpr int kStatusGap = 3;

// A table or configuration transfer cut off gives back what it took, as its normal end does: the
// instrument may never answer again, and the page control must not wait for it. A notice that
// shows keeps the controls taken until "OK", as it does at the normal end.
void endTransferControls(TForm1& form, bool tableTransfer, bool configurationTransfer) {
  form.ProgressBar1.hide();
  form.ProgressBar2.hide();
  // The progress bars go away either way, but a visible notice (Panel23) keeps the controls taken
  // until its "OK".
  if (form.Panel23.visible()) {
    return;
  }
  if (tableTransfer) {
    giveBackTableTransferControls(form);
  }
  if (configurationTransfer) {
    giveBackConfigurationTransferControls(form);
  }
}

void enterVoiceManager(TForm1& form) {
  if (form.TabControl1.visible()) {
    form.widenForTableArea();
  }
  sendCommand(form.state(), cmd::cmdSetMode(cmd::kModeIdle));
  // Panel26 stretches up to the gap before Panel27. For example, Panel26 at left 10 and Panel27 at
  // left 200 give a width of 187.
  form.Panel26.setWidth(form.Panel27.bounds().left - kStatusGap - form.Panel26.bounds().left);
}

// Each row pairs a processState value with its handler, and runStateTable runs the one matching
// the current state.
constexpr std::array<session::StateStep<TForm1>, 23> kVoicesStates{{
    {voicesAwaitEcho, onVoicesAwaitEcho},
    {voicesSummary, onVoicesSummary},
    {voicesName, onVoicesName},
    {voicesParameters, onVoicesParameters},
    {voicesPollSummary, onVoicesPollSummary},
    {voicesPollValue, onVoicesPollValue},
    {voicesPollLevels, onVoicesPollLevels},
    {voiceWriteName, onVoiceWriteName},
    {voiceWriteFile, onVoiceWriteFile},
    {tableReadStart, onTableReadStart},
    {tableReadChunk, onTableReadChunk},
    {tableReadDone, onTableReadDone},
    {tablePreviewStart, onTablePreviewStart},
    {tablePreviewWait, onTablePreviewWait},
    {tableWriteBlock, onTableWriteBlock},
    {tableCheckBlock, onTableCheckBlock},
    {configReadStart, onConfigReadStart},
    {configReadChunk, onConfigReadChunk},
    {configReadDone, onConfigReadDone},
    {configWriteBlock, onConfigWriteBlock},
    {configCheckBlock, onConfigCheckBlock},
    {configWriteDone, onConfigWriteDone},
    {voicesReload, onVoicesReload},
}};

}  // namespace

void TForm1::resetVoiceManagerOnSilence() {
  ListBox1.setItems({"        - - -"});
  const std::int32_t voice = GroupBox4.tag();
  const std::int32_t attack = GroupBox11.tag();
  // The group tags name the checked buttons, and they are range-checked before indexing the button
  // arrays.
  if (voice >= 0 && voice < kVoiceCount) {
    voiceButtons()[static_cast<std::size_t>(voice)]->setChecked(false);
  }
  if (attack >= 0 && attack < kAttackCount) {
    attackButtons()[static_cast<std::size_t>(attack)]->setChecked(false);
  }
  Panel27.setCaption("");
  CheckBox2.hide();
  TabSheet5.setEnabled(false);
  // A visible progress bar marks a transfer in progress. It is read here, before
  // endTransferControls hides the bars.
  const bool tableTransfer = ProgressBar1.visible();
  const bool configurationTransfer = ProgressBar2.visible();
  if (tableTransfer || configurationTransfer) {
    // No tick may run while the box is open.
    Timer1.setEnabled(false);
    // The box is modal, so the timer stays off until it is closed.
    platform_.ui.messageBox("Data transfer error. \nProcess aborted. ", "", MessageIcon::Error, MessageButtons::Ok);
    Timer1.setEnabled(true);
    endTransferControls(*this, tableTransfer, configurationTransfer);
  }
  narrowToPageControl();
}

void endBrokenRead(TForm1& form) {
  // A broken table or configuration read cleans up as silence would, then pings and drops to the
  // handshake state, so the next echo starts the page over.
  form.resetVoiceManagerOnSilence();
  sendCommandAndSetState(form.state(), cmd::cmdPing(), session::kHandshakeState);
}

void registerVoiceManagerPage(TForm1& form, session::PageRegistry& pages) {
  session::PageHandlers handlers;
  handlers.converses = true;
  handlers.onEnter = [&form] { enterVoiceManager(form); };
  handlers.onFrame = [&form](const Frame& frame) {
    session::runStateTable<TForm1>(kVoicesStates, form.state().processState.load(), form, frame);
  };
  // The status strip shows the link as down before the page's own controls are reset.
  handlers.onSilence = [&form] {
    showDisconnected(form);
    form.resetVoiceManagerOnSilence();
  };
  pages.add(page::kVoiceManager, std::move(handlers));
}

}  // namespace quelin
