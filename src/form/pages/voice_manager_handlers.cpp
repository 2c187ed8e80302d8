#include <algorithm>

#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "protocol/commands.h"

namespace quelin {

// The Voice Manager's buttons: voice and attack choice, mute, Apply and the table area. Each
// sends its command at once; what the page then shows comes back through the poll.

namespace {

int indexOf(const auto& buttons, const Control& sender) {
  const auto found = std::find(buttons.begin(), buttons.end(), &sender);
  return found == buttons.end() ? -1 : static_cast<int>(found - buttons.begin());
}

// A voice choice: the instrument switches, and the page starts over and reads the new voice.
// The radio buttons follow the instrument's report, not the choice.
void selectVoice(TForm1& form, std::int32_t voice) {
  form.GroupBox4.setTag(voice);
  sendCommandAndSetState(form.state(), cmd::cmdSelectVoice(voice), voicesAwaitEcho);
}

// An attack choice goes out without a state: its answer lands in whatever the ring waits for.
void selectAttack(TForm1& form, std::int32_t attack) {
  form.GroupBox11.setTag(attack);
  sendCommand(form.state(), cmd::cmdSelectAttack(attack));
}

}  // namespace

void TForm1::Button7Click(Control&) {
  selectVoice(*this, nextVoice(currentVoice(*this)));
}

void TForm1::Button6Click(Control&) {
  selectVoice(*this, previousVoice(currentVoice(*this)));
}

// Any mouse button chooses; the button's place in the group is its voice.
void TForm1::RadioButton1MouseDown(Control& sender, MouseButton, int, int) {
  const int voice = indexOf(voiceButtons(), sender);
  if (voice >= 0) {
    selectVoice(*this, voice);
  }
}

void TForm1::Button5Click(Control&) {
  selectAttack(*this, nextAttack(currentAttack(*this)));
}

void TForm1::Button4Click(Control&) {
  selectAttack(*this, previousAttack(currentAttack(*this)));
}

void TForm1::RadioButton27MouseDown(Control& sender, MouseButton, int, int) {
  const int attack = indexOf(attackButtons(), sender);
  if (attack >= 0) {
    selectAttack(*this, attack);
  }
}

// The box shows what the instrument reports; a press asks for the other state.
void TForm1::CheckBox2MouseDown(Control&, MouseButton, int, int) {
  sendCommand(state_, cmd::cmdSetMute(!CheckBox2.checked()));
}

// Apply: the edited voice is stored into its slot, and read back.
void TForm1::BitBtn4Click(Control&) {
  const std::int32_t voice = currentVoice(*this);
  Edit24.setText(std::to_string(voice));
  sendCommandAndSetState(state_, cmd::cmdStoreSlot(voice), voicesReload);
  BitBtn4.setEnabled(false);
}

// Tables...: shows or hides the table area beside the page control.
void TForm1::BitBtn3Click(Control&) {
  TabControl1.setVisible(!TabControl1.visible());
  if (TabControl1.visible()) {
    widenForTableArea();
  } else {
    narrowToPageControl();
  }
}

}  // namespace quelin
