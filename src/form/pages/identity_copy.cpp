#include "form/tform1.h"

// The identity panels of General Info (model, serial name, serial id) offer their text for
// copying: a mouse button on a panel remembers its caption, and "Copy" puts that on the
// clipboard exactly as the panel shows it.

namespace quelin {

void TForm1::Panel11MouseDown(Control& sender, MouseButton, int, int) {
  Edit30.setText(sender.caption());
}

void TForm1::C1Click(Control&) {
  platform_.ui.setClipboardText(Edit30.text());
}

}  // namespace quelin
