/*
 * Shows the write-error notice Panel23 with two caption lines at a given place and focuses its OK
 * button; firmware errors use the General Info place. OK hides the notice and every progress bar,
 * clears Label60 and re-enables the buttons, tab control and page control.
 */
#include "form/transfer_notice.h"

#include <string>

#include "form/tform1.h"

namespace quelin {

void showTransferNotice(TForm1& form, const session::NoticeText& text, NoticePlace place) {
  form.Label55.setCaption(std::string(text.first));
  form.Label56.setCaption(std::string(text.second));
  form.Panel23.setLeft(place.left);
  form.Panel23.setTop(place.top);
  form.Panel23.show();
  form.setFocus(&form.Button23);
}

void TForm1::showTransferError(const std::string& firstLine, const std::string& secondLine) {
  showTransferNotice(*this, {firstLine, secondLine}, kFirmwareNotice);
}

// "OK" on the notice: closes it and gives back every control that a transfer takes away.
void TForm1::Button23Click(Control&) {
  Panel23.hide();
  for (Control* bar : {&ProgressBar1, &ProgressBar2, &ProgressBar3, &ProgressBar4}) {
    bar->hide();
  }
  for (Control* control : {&Button18, &Button19, &Button11, &Button17, &Button14, &Button16}) {
    control->setEnabled(true);
  }
  Label60.setCaption("");
  TabControl1.setEnabled(true);
  PageControl1.setEnabled(true);
}

}  // namespace quelin
