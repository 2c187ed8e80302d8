/*
 * Sets the status strip's link caption and colour; a disconnect after a timed-out write also
 * resets the port caption and Edit31 to none.
 */
#include "form/status_strip.h"

#include "form/tform1.h"

namespace quelin {

void showConnected(TForm1& form) {
  form.Panel24.setCaption(status::kConnected);
  form.Panel24.setColor(colors::kButtonFace);
}

void showDisconnected(TForm1& form) {
  if (form.state().link.writeTimedOut.load() != 0) {
    form.Panel26.setCaption(status::kPortNone);
    form.Edit31.setText(status::kNone);
  }
  form.Panel24.setCaption(status::kDisconnected);
  form.Panel24.setColor(colors::kDisconnected);
}

}  // namespace quelin
