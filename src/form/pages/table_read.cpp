#include "form/pages/table_area.h"
#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "session/chunk_read.h"

namespace quelin {

// Reading the chosen table for a table file: sixteen chunks of 256 values into tableBuffer,
// then the file is written from it (Button22, "SaveProc") and the poll ring takes over again.

namespace {

constexpr std::int32_t kTableValues = static_cast<std::int32_t>(kTableSize);

}  // namespace

void onTableReadStart(TForm1& form, const Frame&) {
  form.voicePage().storedRead.start(form.state(), chosenTable(form), kTableValues);
  form.state().processState.store(tableReadChunk);
}

void onTableReadChunk(TForm1& form, const Frame& frame) {
  if (!session::isChunkEnd(frame)) {
    return;
  }
  const session::ChunkProgress progress = form.voicePage().storedRead.atChunkEnd(form.state());
  if (progress.turn == session::ChunkTurn::Broken) {
    endBrokenRead(form);
    return;
  }
  showTableProgress(form, progress.received);
  if (progress.turn == session::ChunkTurn::Complete) {
    sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), tableReadDone);
  }
}

// The file is written whether or not it can be: a save that fails says so, and the controls
// come back either way. Only a read that arrived whole is saved.
void onTableReadDone(TForm1& form, const Frame&) {
  if (!form.voicePage().storedRead.whole(form.state())) {
    endBrokenRead(form);
    return;
  }
  form.Button22Click(form.Button22);
  giveBackTableTransferControls(form);
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesPollSummary);
}

}  // namespace quelin
