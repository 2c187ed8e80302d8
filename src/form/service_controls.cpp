#include <string>

#include "form/tform1.h"

// Service controls below the client area: a signed value spinner that logs its changes, and a
// log switch that only shows its own state.

namespace quelin {

void TForm1::Edit25Change(Control&) {
  Edit25.setText(std::to_string(UpDown5.position()));
  Edit26.setText(Edit25.text());
  if (UpDown5.position() != Edit25.tag()) {
    Memo5.addLine(Edit25.text() + (Edit25.modified() ? " mod" : " not"));
  }
  Edit25.setTag(UpDown5.position());
}

void TForm1::Button13Click(Control&) {
  const bool logging = Button13.tag() == 0;
  Button13.setTag(logging ? 1 : 0);
  Button13.setCaption(logging ? "LogOFF" : "LogON");
}

}  // namespace quelin
