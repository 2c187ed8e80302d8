/*
 * Holds the form helpers used when the link is lost or the layout changes. They blank the volume
 * view, widen the form for the voice table, show a transfer error notice and clear the Voice
 * Manager's selections and table.
 */
#include "app/tform1.h"
#include "session/session_pages.h"

namespace quelin {

namespace {
constexpr Color kNoSignalGrey{63, 63, 63};
constexpr int kFirmwareNoticeLeft = 270;
constexpr int kFirmwareNoticeTop = 230;
}  // namespace

void TForm1::widenForTableArea() {
  Form1.setWidth(PageControl1.width() + TabControl1.width() + 20);
}

void TForm1::blankVolumeView() {
  // Either canvas may be null, and each is filled only when it exists.
  if (Canvas* view = PaintBox1.canvas()) {
    view->fill(kNoSignalGrey);
  }
  if (Canvas* marker = PaintBox3.canvas()) {
    marker->fill(colors::kButtonFace);
  }
}

void TForm1::showTransferError(const std::string& firstLine, const std::string& secondLine) {
  Label55.setCaption(firstLine);
  Label56.setCaption(secondLine);
  Panel23.setLeft(kFirmwareNoticeLeft);
  Panel23.setTop(kFirmwareNoticeTop);
  Panel23.show();
  setFocus(&Button23);
}

void TForm1::resetVoiceManagerOnSilence() {
  ListBox1.setItems({"        - - -"});
  // The group boxes' tags index these arrays. Only tags 0 to 11 and 0 to 3 uncheck a button; any
  // other tag leaves every button as it is.
  Control* voiceButtons[] = {&RadioButton1, &RadioButton2,  &RadioButton3,  &RadioButton4,
                             &RadioButton5, &RadioButton6,  &RadioButton7,  &RadioButton8,
                             &RadioButton9, &RadioButton10, &RadioButton11, &RadioButton12};
  Control* attackButtons[] = {&RadioButton27, &RadioButton28, &RadioButton29, &RadioButton30};
  const std::int32_t voice = GroupBox4.tag();
  const std::int32_t attack = GroupBox11.tag();
  if (voice >= 0 && voice < 12) {
    voiceButtons[voice]->setChecked(false);
  }
  if (attack >= 0 && attack < 4) {
    attackButtons[attack]->setChecked(false);
  }
  Panel27.setCaption("");
  CheckBox2.hide();
  TabSheet5.setEnabled(false);
  // A visible progress bar means a transfer was running when the link went silent. The error is
  // reported, and then both bars are hidden.
  if (ProgressBar1.visible() || ProgressBar2.visible()) {
    // No tick may run while the box is open.
    Timer1.setEnabled(false);
    platform_.ui.messageBox("Data transfer error. \nProcess aborted. ", "", MessageIcon::Error, MessageButtons::Ok);
    Timer1.setEnabled(true);
    ProgressBar1.hide();
    ProgressBar2.hide();
  }
  narrowToPageControl();
}

}  // namespace quelin
