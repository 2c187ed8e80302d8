#include "form/pages/voice_manager_states.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "session/chunk_read.h"

namespace quelin {

// The preview of the chosen table: 256 values of it, asked for after every full voice read and
// on a change of tab. The values land in tableBuffer; drawing them is the table area's part.

void onTablePreviewStart(TForm1& form, const Frame&) {
  form.Panel4.hide();
  form.state().table.tableFill.store(0);
  sendCommandAndSetState(form.state(),
                         cmd::cmdSetMode(cmd::kModeSendStored, form.TabControl1.itemIndex(), cmd::kPreviewChunk),
                         tablePreviewWait);
}

void onTablePreviewWait(TForm1& form, const Frame& frame) {
  if (!session::isChunkEnd(frame)) {
    return;
  }
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesPollSummary);
}

}  // namespace quelin
