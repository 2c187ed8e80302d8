#include "form/pages/table_area.h"

#include "form/pages/voice_manager_states.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"
#include "session/block_sender.h"

namespace quelin {

// The table area beside the Voice Manager page: a tab per table of the instrument, the
// picture of the chosen one, the file buttons and the "OK to load?" question. The tabs only
// choose; what the picture shows always comes from a read of the instrument (or a file just
// loaded, until it is written or dropped).

namespace {

constexpr std::int32_t kTableValues = static_cast<std::int32_t>(kTableSize);

}  // namespace

void takeTableTransferControls(TForm1& form) {
  form.ProgressBar1.setPosition(0);
  form.ProgressBar1.show();
  for (Control* control : {&form.Button18, &form.Button19, &form.TabControl1, &form.PageControl1}) {
    control->setEnabled(false);
  }
}

void giveBackTableTransferControls(TForm1& form) {
  form.ProgressBar1.hide();
  for (Control* control : {&form.Button18, &form.Button19, &form.TabControl1, &form.PageControl1}) {
    control->setEnabled(true);
  }
}

void showTableProgress(TForm1& form, std::int32_t done) {
  form.ProgressBar1.setPosition(session::percentOf(done, kTableValues));
}

TableValues tableBufferValues(const SessionState& state) {
  TableValues values{};
  for (std::size_t k = 0; k < values.size(); ++k) {
    values[k] = state.table.tableBuffer[k].load(std::memory_order_relaxed);
  }
  return values;
}

void storeTableBufferValues(SessionState& state, const TableValues& values) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    state.table.tableBuffer[k].store(values[k], std::memory_order_relaxed);
  }
}

std::int32_t chosenTable(const TForm1& form) {
  return form.TabControl1.itemIndex();
}

// A tab chosen (or chosen again): whatever the picture showed, loaded file included, gives way
// to a fresh preview of that table. The picture stays blank until the preview arrives.
void TForm1::TabControl1Change(Control&) {
  Panel4.hide();
  Label52.hide();
  Image4.canvas()->fill(tablecolors::kAwaitingPreview);
  platform_.ui.repaintNow();
  sendCommandAndSetState(state_, cmd::cmdPing(), tablePreviewStart);
}

// "Cancel" on "OK to load?": the loaded file is dropped and the instrument's table shown again.
void TForm1::Button21Click(Control& sender) {
  TabControl1Change(sender);
}

}  // namespace quelin
