#include "form/pages/table_area.h"
#include "form/pages/voice_manager_states.h"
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
  session::requestFirstChunk(form.state(), chosenTable(form));
  form.state().processState.store(tableReadChunk);
}

void onTableReadChunk(TForm1& form, const Frame& frame) {
  if (!session::isChunkEnd(frame)) {
    return;
  }
  const session::ChunkProgress progress = session::continueChunkRead(form.state(), chosenTable(form), kTableValues);
  showTableProgress(form, progress.received);
  if (progress.complete) {
    sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), tableReadDone);
  }
}

// The file is written whether or not it can be: a save that fails says so, and the controls
// come back either way.
void onTableReadDone(TForm1& form, const Frame&) {
  form.Button22Click(form.Button22);
  giveBackTableTransferControls(form);
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesPollSummary);
}

}  // namespace quelin
