#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "form/transfer_notice.h"
#include "link/frame_sender.h"
#include "protocol/block_transfer.h"
#include "protocol/commands.h"
#include "session/block_commit.h"
#include "session/block_sender.h"
#include "session/chunk_read.h"

namespace quelin {

// The instrument's voice memory as one 2048-byte block, read into tableBuffer for a
// configuration file (four chunks of 256 values), or written from it (one checksummed block
// with its commit). While either runs, ProgressBar2 shows and the file buttons, the table tabs
// and the page control are disabled.

namespace {

constexpr std::int32_t kConfigurationValues = kConfigurationTableWords;
constexpr std::int32_t kConfigurationSource = cmd::kStoredConfiguration;

// Gives back what the configuration transfers take; a notice that shows keeps them taken
// until "OK".
void giveBackControls(TForm1& form) {
  form.ProgressBar2.hide();
  for (Control* control : {&form.Button11, &form.Button17, &form.TabControl1, &form.PageControl1}) {
    control->setEnabled(true);
  }
}

void showProgress(TForm1& form, std::int32_t done) {
  form.ProgressBar2.setPosition(session::percentOf(done, kConfigurationValues));
}

}  // namespace

void onConfigReadStart(TForm1& form, const Frame&) {
  session::requestFirstChunk(form.state(), kConfigurationSource);
  form.state().processState.store(configReadChunk);
}

void onConfigReadChunk(TForm1& form, const Frame& frame) {
  if (!session::isChunkEnd(frame)) {
    return;
  }
  const session::ChunkProgress progress =
      session::continueChunkRead(form.state(), kConfigurationSource, kConfigurationValues);
  showProgress(form, progress.received);
  if (progress.complete) {
    sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), configReadDone);
  }
}

void onConfigReadDone(TForm1& form, const Frame&) {
  form.Button10Click(form.Button10);
  giveBackControls(form);
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesPollSummary);
}

void onConfigWriteBlock(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  const session::WriteDecision decision = session::decideWriteTurn(
      state.sendCursor != 0, frame.data1(), state.sendCursor >= kConfigurationValues, session::kConfigurationCommits);
  if (decision.notice) {
    showTransferNotice(form, *decision.notice, kConfigurationNotice);
    form.platform().ui.repaintNow();
  }
  switch (decision.turn) {
    case session::WriteTurn::Abandon:
      sendCommandAndSetState(state, session::abandonCommit(), configWriteDone);
      return;
    case session::WriteTurn::Finish:
      if (!form.Panel23.visible()) {
        giveBackControls(form);
      }
      sendCommandAndSetState(state, cmd::cmdPing(), configWriteDone);
      return;
    case session::WriteTurn::SendBlock:
      session::sendBufferBlock(state, [&form](std::int32_t sendCursor) {
        showProgress(form, sendCursor);
        form.platform().ui.repaintNow();
      });
      state.processState.store(configCheckBlock);
      return;
  }
}

void onConfigCheckBlock(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  const session::CheckDecision check =
      session::checkBlock(state, frame, block::kConfigurationTarget, session::bufferBlockSent(state));
  if (check.matches) {
    sendCommandAndSetState(state, check.commit, configWriteBlock);
    return;
  }
  showTransferNotice(form, session::kDataTransferError, kConfigurationNotice);
  sendCommandAndSetState(state, check.commit, configWriteDone);
}

// Whatever became of the write, the instrument gets the page's voice and attack again, and the
// page starts over with a full read.
void onConfigWriteDone(TForm1& form, const Frame&) {
  sendCommand(form.state(), cmd::cmdSelectAttack(currentAttack(form)));
  sendCommandAndSetState(form.state(), cmd::cmdSelectVoice(currentVoice(form)), voicesAwaitEcho);
  form.BitBtn4.setEnabled(false);
}

}  // namespace quelin
