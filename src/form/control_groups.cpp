/*
 * Gathers the window's numbered controls into ordered groups: the voice buttons, the attack
 * buttons, each DAC's controls and each console row. The design code and the handlers can then
 * loop over them by index instead of naming each control.
 */
#include "form/main_window_controls.h"

namespace quelin {

std::array<Control*, MainWindowControls::kVoiceCount> MainWindowControls::voiceButtons() {
  return {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,  &RadioButton5,  &RadioButton6,
          &RadioButton7, &RadioButton8, &RadioButton9, &RadioButton10, &RadioButton11, &RadioButton12};
}

std::array<Control*, MainWindowControls::kAttackCount> MainWindowControls::attackButtons() {
  return {&RadioButton27, &RadioButton28, &RadioButton29, &RadioButton30};
}

MainWindowControls::DacGroup MainWindowControls::dacGroup(Dac dac) {
  if (dac == Dac::Volume) {
    return {GroupBox9, Label33, {&RadioButton17, &RadioButton18, &RadioButton19, &RadioButton20, &RadioButton21},
            Edit17,    Label44, ComboBox3};
  }
  // Any value other than Dac::Volume yields the pitch DAC's controls.
  return {GroupBox10, Label34, {&RadioButton22, &RadioButton23, &RadioButton24, &RadioButton25, &RadioButton26},
          Edit18,     Label47, ComboBox4};
}

MainWindowControls::ConsoleRow MainWindowControls::consoleRow(int row) {
  switch (row) {
    case 0:
      return {Edit1, Edit2, Edit3, Edit4, Edit5, Button1};
    case 1:
      return {Edit6, Edit7, Edit8, Edit9, Edit10, Button2};
    // Row 0 and row 1 are matched exactly; every other value, negative or too large, yields the
    // third row.
    default:
      return {Edit11, Edit12, Edit13, Edit14, Edit15, Button3};
  }
}

}  // namespace quelin
