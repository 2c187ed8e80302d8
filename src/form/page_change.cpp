#include "form/pages/pages.h"
#include "form/status_strip.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"

namespace quelin {

// Every page change is also a full re-handshake: the conversation starts over, and the next
// tick of a conversing page shows the loss once and pings.
void TForm1::PageControl1Change(Control&) {
  const std::int32_t shown = PageControl1.itemIndex();
  conversation_.startOver(shown);
  Timer1.setTag(0);
  narrowToPageControl();
  // A live view is live again whenever its page is entered.
  VolumeFreeze.setChecked(false);
  PitchFreeze.setChecked(false);
  if (const session::PageHandlers* handlers = pages_.find(shown); handlers != nullptr && handlers->onEnter) {
    handlers->onEnter();
  }
  conversation_.forceHandshake();

  if (shown != page::kVoiceManager) {
    Panel27.setCaption("");
    Panel26.setWidth(CheckBox2.bounds().right() - Panel26.bounds().left);
    CheckBox2.hide();
  }
}

void TForm1::Button16Click(Control&) {
  state_.processState.store(session::kHandshakeState);
  conversation_.forceHandshake();
  sendCommand(state_, cmd::cmdRestart());
}

void TForm1::Button15Click(Control&) {
  state_.clearPitchView.store(1);
}

void TForm1::BitBtn1Click(Control&) {
  platform_.ui.messageBox("qq", "ww", MessageIcon::Warning, MessageButtons::Ok);
  TabSheet5.setEnabled(true);
}

void TForm1::registerPages() {
  registerGeneralInfoPage(*this, pages_);
  registerVolumeInputPage(*this, pages_);
  registerPitchInputPages(*this, pages_);
  registerOutputsPage(*this, pages_);
  registerVoiceManagerPage(*this, pages_);
  registerMiscPage(*this, pages_);
}

}  // namespace quelin
