#include <cstdint>
#include <string>

#include "app/tform1.h"

namespace quelin {

namespace {

// Shows what a DAC group's mode needs: the frequency list for the waveforms, the level edit for
// a fixed level, neither for normal operation.
void showGroupInputs(Control& normal, Control& level, Control& levelEdit, Control& frequencyLabel,
                     Control& frequencyList) {
  frequencyList.show();
  frequencyLabel.show();
  levelEdit.hide();
  if (normal.checked()) {
    frequencyList.hide();
    frequencyLabel.hide();
  }
  if (level.checked()) {
    frequencyList.hide();
    frequencyLabel.hide();
    levelEdit.show();
  }
}

}  // namespace

void TForm1::RadioButton17Click(Control&) {
  showGroupInputs(RadioButton17, RadioButton18, Edit17, Label44, ComboBox3);
}

void TForm1::RadioButton22Click(Control&) {
  showGroupInputs(RadioButton22, RadioButton23, Edit18, Label47, ComboBox4);
}

// The service button: logs the phase delay as the instrument's signed byte holds it.
void TForm1::Button12Click(Control&) {
  const auto delayByte = static_cast<std::int8_t>(UpDown1.position());
  Memo4.addLine(std::to_string(delayByte));
}

}  // namespace quelin
