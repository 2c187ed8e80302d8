#include "form/pages/table_area.h"
#include "form/pages/table_drawing.h"
#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "session/chunk_read.h"

namespace quelin {

// The preview of the chosen table: 256 values of it (the instrument's outline of the table,
// two values a column), asked for after every full voice read, on a change of tab and after a
// table write. They arrive in tableBuffer, and are drawn once the chunk is complete.

void onTablePreviewStart(TForm1& form, const Frame&) {
  form.Panel4.hide();
  form.state().table.tableFill.store(0);
  sendCommandAndSetState(form.state(), cmd::cmdSetMode(cmd::kModeSendStored, chosenTable(form), cmd::kPreviewChunk),
                         tablePreviewWait);
}

void onTablePreviewWait(TForm1& form, const Frame& frame) {
  if (!session::isChunkEnd(frame)) {
    return;
  }
  TablePreview& preview = form.voicePage().tables.preview;
  for (std::size_t k = 0; k < preview.size(); ++k) {
    preview[k] = form.state().table.tableBuffer[k].load(std::memory_order_relaxed);
  }
  drawTablePreview(*form.Image4.canvas(), preview);
  sendCommandAndSetState(form.state(), cmd::cmdReadStatus(), voicesPollSummary);
}

}  // namespace quelin
