#include <array>

#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/console_line.h"
#include "link/frame_sender.h"
#include "link/mailbox.h"
#include "model/number_text.h"

// The raw command console of the Misc page: three rows that each send one hand-made frame, and
// the list of reply frames as they arrive.

namespace quelin {

namespace {

constexpr std::size_t kMostConsoleLines = 14;

std::string notAnIntegerText(const std::string& text) {
  return "'" + text + "' is not a valid integer value";
}

void sendRow(TForm1& form, const MainWindowControls::ConsoleRow& row) {
  // The order the console converts the edits in: Data4, Data3, Data2, Data1, ID.
  const std::array<Control*, 5> conversionOrder = {&row.data4, &row.data3, &row.data2, &row.data1, &row.id};
  std::array<std::int32_t, 5> values{};
  for (std::size_t i = 0; i < conversionOrder.size(); ++i) {
    if (!parseStrictInteger(conversionOrder[i]->text(), values[i])) {
      form.platform().ui.messageBox(notAnIntegerText(conversionOrder[i]->text()), "", MessageIcon::Error,
                                    MessageButtons::Ok);
      return;
    }
  }
  const auto [data4, data3, data2, data1, id] = values;
  SessionState& state = form.state();
  sendCommand(state, id, data1, data2, data3, data4);
  if (state.link.writeTimedOut.load() == 1) {
    form.Panel26.setCaption(status::kPortNone);
    form.Edit31.setText(status::kNone);
    form.Panel24.setCaption(status::kDisconnected);
    form.Panel24.setColor(colors::kDisconnected);
  }
}

}  // namespace

void TForm1::Button1Click(Control&) {
  sendRow(*this, consoleRow(0));
}

void TForm1::Button2Click(Control&) {
  sendRow(*this, consoleRow(1));
}

void TForm1::Button3Click(Control&) {
  sendRow(*this, consoleRow(2));
}

void TForm1::showConsoleFrame() {
  const std::optional<Frame> frame = state_.mailbox.peek();
  if (!frame) {
    return;
  }
  const std::int32_t data[4] = {frame->data1(), frame->data2(), frame->data3(), frame->data4()};
  Memo1.addLine(consoleLine(frame->id, data, CheckBox1.checked()));
  state_.mailbox.release();
  while (Memo1.lines().size() > kMostConsoleLines) {
    Memo1.deleteItem(0);
  }
}

}  // namespace quelin
