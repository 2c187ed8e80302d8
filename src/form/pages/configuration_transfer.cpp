#include "form/pages/configuration_transfer.h"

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

void showProgress(TForm1& form, std::int32_t done) {
  form.ProgressBar2.setPosition(session::percentOf(done, kConfigurationValues));
}

}  // namespace

void takeConfigurationTransferControls(TForm1& form) {
  form.ProgressBar2.setPosition(0);
  form.ProgressBar2.show();
  for (Control* control : {&form.Button11, &form.Button17, &form.TabControl1, &form.PageControl1}) {
    control->setEnabled(false);
  }
}

void giveBackConfigurationTransferControls(TForm1& form) {
  form.ProgressBar2.hide();
  for (Control* control : {&form.Button11, &form.Button17, &form.TabControl1, &form.PageControl1}) {
    control->setEnabled(true);
  }
}

void onConfigReadStart(TForm1& form, const Frame&) {
  form.voicePage().storedRead.start(form.state(), kConfigurationSource, kConfigurationValues);
  form.state().processState.store(configReadChunk);
}

void onConfigReadChunk(TForm1& form, const Frame& frame) {
  if (!session::isChunkEnd(frame)) {
    return;
  }
  const session::ChunkProgress progress = form.voicePage().storedRead.atChunkEnd(form.state());
  if (progress.turn == session::ChunkTurn::Broken) {
    endBrokenRead(form);
    return;
  }
  showProgress(form, progress.received);
  if (progress.turn == session::ChunkTurn::Complete) {
    sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), configReadDone);
  }
}

// The file is written only from a read that arrived whole.
void onConfigReadDone(TForm1& form, const Frame&) {
  if (!form.voicePage().storedRead.whole(form.state())) {
    endBrokenRead(form);
    return;
  }
  form.Button10Click(form.Button10);
  giveBackConfigurationTransferControls(form);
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
        giveBackConfigurationTransferControls(form);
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
