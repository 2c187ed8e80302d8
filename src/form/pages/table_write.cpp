#include "form/pages/table_area.h"
#include "form/pages/voice_manager_states.h"
#include "form/tform1.h"
#include "form/transfer_notice.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "session/block_commit.h"
#include "session/block_sender.h"

namespace quelin {

// Writing tableBuffer (a loaded table file) into the chosen table of the instrument: four
// checksummed blocks of 1024 values, each committed as block 0..3 of that table. Whatever
// happens, the write ends with a fresh preview of the table, so that the picture shows what
// the instrument now holds.

namespace {

constexpr std::int32_t kTableValues = static_cast<std::int32_t>(kTableSize);

void showTableNotice(TForm1& form, const session::NoticeText& text) {
  showTransferNotice(form, text, kTableNotice);
  form.platform().ui.repaintNow();
}

}  // namespace

// "Yes" on "OK to load?".
void TForm1::Button20Click(Control&) {
  Panel4.hide();
  takeTableTransferControls(*this);
  state_.sendCursor = 0;
  sendCommandAndSetState(state_, cmd::cmdPing(), tableWriteBlock);
}

void onTableWriteBlock(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  const session::WriteDecision decision = session::decideWriteTurn(
      state.sendCursor != 0, frame.data1(), state.sendCursor >= kTableValues, session::kTableCommits);
  if (decision.notice) {
    showTableNotice(form, *decision.notice);
  }
  switch (decision.turn) {
    case session::WriteTurn::Abandon:
      sendCommand(state, session::abandonCommit());
      form.TabControl1Change(form.TabControl1);
      return;
    case session::WriteTurn::Finish:
      if (!form.Panel23.visible()) {
        giveBackTableTransferControls(form);
      }
      form.TabControl1Change(form.TabControl1);
      return;
    case session::WriteTurn::SendBlock:
      session::sendBufferBlock(state, [&form](std::int32_t sendCursor) {
        showTableProgress(form, sendCursor);
        form.platform().ui.repaintNow();
      });
      state.processState.store(tableCheckBlock);
      return;
  }
}

// A block the instrument got damaged is discarded, and the write ends there.
void onTableCheckBlock(TForm1& form, const Frame& frame) {
  SessionState& state = form.state();
  const session::CheckDecision check =
      session::checkBlock(state, frame, chosenTable(form), session::bufferBlockSent(state));
  if (check.matches) {
    sendCommandAndSetState(state, check.commit, tableWriteBlock);
    return;
  }
  showTableNotice(form, session::kDataTransferError);
  sendCommand(state, check.commit);
  form.TabControl1Change(form.TabControl1);
}

}  // namespace quelin
