/*
 * Drives the main window as a user would and reads back what its controls show. Each action goes
 * to a named control through its user-event methods (click, item selection, typed text, the Enter
 * key) or calls one of the form's handlers directly. Each reading takes a caption, text, item list
 * or check state, or the form's shared state. The voice, attack, mute and time-base buttons go
 * through click, which presses and then clicks. The row editors need their list row selected and
 * double-clicked before the text and Enter go in.
 */
#include "cli/window_operations.h"

#include "form/pages/voice_page.h"
#include "form/status_strip.h"
#include "model/number_text.h"

namespace quelin::cli {

namespace {
// The DAC mode whose group takes a typed level; with any other mode, a value picks a frequency
// list item instead.
constexpr int kLevelMode = 1;
// Key code sent to an editor to commit its text.
constexpr int kEnterKey = 13;

// A mouse click on a button: the press, which the voice, attack and mute buttons act on, then
// the click.
void click(Control& button) {
  button.userMouseDown(MouseButton::Left, 0, 0);
  button.userClick();
}

// Strips only spaces, not tabs, at both ends, and an empty or all-space text gives an empty
// string. For "  42 " the first non-space is at 2 and the last at 3, so substr(2, 2) gives "42".
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

// Both read the same status caption, so while it shows anything else neither connected nor
// disconnected holds.
bool WindowOperations::connected() const {
  return form_.Panel24.caption() == status::kConnected;
}

bool WindowOperations::disconnected() const {
  return form_.Panel24.caption() == status::kDisconnected;
}

std::vector<std::string> WindowOperations::portList() {
  // The list is read after the drop-down event, as the user would see it.
  form_.ComboBox5.userDropDown();
  return form_.ComboBox5.items();
}

void WindowOperations::showPage(std::int32_t page) {
  form_.PageControl1.userSelectItem(page);
}

// Runs the page-change handler directly, without selecting a page.
void WindowOperations::enterShownPage() {
  form_.PageControl1Change(form_.PageControl1);
}

void WindowOperations::sendConsoleRow(const std::array<std::int32_t, 5>& values, bool hex) {
  const MainWindowControls::ConsoleRow row = form_.consoleRow(0);
  // The five values fill the id edit and the four data edits in that order.
  Control* const edits[5] = {&row.id, &row.data1, &row.data2, &row.data3, &row.data4};
  for (std::size_t i = 0; i < values.size(); ++i) {
    edits[i]->setText(std::to_string(values[i]));
  }
  form_.CheckBox1.setChecked(hex);
  row.send.userClick();
}

std::vector<WindowOperations::ShownValue> WindowOperations::identity() const {
  const std::pair<const Control*, const Control*> shown[] = {
      {&form_.Label37, &form_.Panel11}, {&form_.Label38, &form_.Panel12}, {&form_.Label19, &form_.Panel7},
      {&form_.Label16, &form_.Panel18}, {&form_.Label40, &form_.Panel14}, {&form_.Label41, &form_.Panel15},
      {&form_.Label43, &form_.Panel17}, {&form_.Label39, &form_.Panel13}, {&form_.Label42, &form_.Panel16},
      {&form_.Label18, &form_.Panel20}, {&form_.Label17, &form_.Panel19},
  };
  std::vector<ShownValue> values;
  for (const auto& [label, panel] : shown) {
    values.push_back({label->caption(), panel->caption()});
  }
  return values;
}

void WindowOperations::chooseDacMode(Dac dac, int mode, std::optional<std::int32_t> value) {
  const MainWindowControls::DacGroup group = form_.dacGroup(dac);
  // mode indexes the group's mode buttons without a range check. A value, if given, is then typed
  // as the level for kLevelMode and taken as the frequency list's index otherwise.
  group.modes[static_cast<std::size_t>(mode)]->userClick();
  if (!value) {
    return;
  }
  if (mode == kLevelMode) {
    group.level.setText(std::to_string(*value));
  } else {
    group.frequencyList.setItemIndex(*value);
  }
}

std::string WindowOperations::dacCaption(Dac dac) const {
  return form_.dacGroup(dac).group.caption();
}

std::int32_t WindowOperations::dacLevel(Dac dac) const {
  return leadingInteger(form_.dacGroup(dac).level.text());
}

int WindowOperations::dacFrequencyIndex(Dac dac) const {
  return form_.dacGroup(dac).frequencyList.itemIndex();
}

std::vector<std::string> WindowOperations::voiceRows() const {
  return form_.ListBox1.items();
}

std::span<const std::int32_t> WindowOperations::voiceRowAddresses() const {
  return form_.voicePage().rowAddress;
}

std::int32_t WindowOperations::currentVoice() const {
  return quelin::currentVoice(form_);
}

std::int32_t WindowOperations::currentAttack() const {
  return quelin::currentAttack(form_);
}

std::optional<bool> WindowOperations::muted() const {
  if (!form_.CheckBox2.visible()) {
    return std::nullopt;
  }
  return form_.CheckBox2.checked();
}

void WindowOperations::chooseVoice(std::int32_t voice) {
  // at() throws for a voice outside the buttons the form lists.
  click(*form_.voiceButtons().at(static_cast<std::size_t>(voice)));
}

void WindowOperations::chooseAttack(std::int32_t attack) {
  click(*form_.attackButtons().at(static_cast<std::size_t>(attack)));
}

void WindowOperations::clickMute() {
  click(form_.CheckBox2);
}

std::int32_t WindowOperations::typeRowValue(int row, std::int32_t value) {
  // Selecting and double-clicking the row opens its editor, and Enter commits the typed text. The
  // editor's text read afterwards is the value the window kept, which differs from the one typed
  // when the window holds it to the row's range.
  form_.ListBox1.userSelectItem(row);
  form_.ListBox1.userDblClick();
  form_.Edit32.userSetText(std::to_string(value));
  form_.Edit32.userKeyDown(kEnterKey);
  return leadingInteger(form_.Edit32.text());
}

void WindowOperations::typeVoiceName(const std::string& name) {
  // Row 0 is the name row, and its editor is a separate edit box.
  form_.ListBox1.userSelectItem(0);
  form_.ListBox1.userDblClick();
  form_.Edit27.userSetText(name);
  form_.Edit27.userKeyDown(kEnterKey);
}

void WindowOperations::applyVoice() {
  form_.BitBtn4Click(form_.BitBtn4);
}

void WindowOperations::saveVoiceFile() {
  form_.Button9.userClick();
}

void WindowOperations::loadVoiceFile() {
  form_.Button8.userClick();
}

void WindowOperations::saveConfiguration() {
  form_.Button17.userClick();
}

void WindowOperations::loadConfiguration() {
  form_.Button11.userClick();
}

std::optional<WindowOperations::Notice> WindowOperations::transferNotice() const {
  if (!form_.Panel23.visible()) {
    return std::nullopt;
  }
  return Notice{form_.Label55.caption(), form_.Label56.caption()};
}

void WindowOperations::chooseTable(std::int32_t table) {
  // When the table is already selected, its change handler is run directly; otherwise the tab is
  // selected as a user would.
  if (form_.TabControl1.itemIndex() == table) {
    form_.TabControl1Change(form_.TabControl1);
    return;
  }
  form_.TabControl1.userSelectItem(table);
}

void WindowOperations::saveTableFile() {
  form_.Button19.userClick();
}

void WindowOperations::loadTableFile() {
  form_.Button18.userClick();
}

void WindowOperations::confirmTableLoad() {
  form_.Button20.userClick();
}

void WindowOperations::loadFirmware() {
  form_.Button14.userClick();
}

void WindowOperations::chooseTimeBase(int timeBase) {
  // timeBase indexes these four buttons without a range check, so only 0 to 3 are valid.
  Control* const scales[] = {&form_.RadioButton13, &form_.RadioButton14, &form_.RadioButton15, &form_.RadioButton16};
  click(*scales[timeBase]);
}

bool WindowOperations::volumeStreaming() const {
  // Streaming counts only while connected, even when the shared stream mode still names a
  // streaming mode.
  return connected() && form_.state().streamMode.load() == kVolumeSweeps;
}

bool WindowOperations::pitchStreaming() const {
  const std::int32_t mode = form_.state().streamMode.load();
  return connected() && (mode == kPitchColumns || mode == kPitchSnapshots);
}

std::string WindowOperations::adcValue() const {
  return trimmed(form_.Panel5.caption());
}

std::string WindowOperations::resonance() const {
  return trimmed(form_.Panel6.caption());
}

std::string WindowOperations::phaseDelay() const {
  return trimmed(form_.Edit16.text());
}

std::string WindowOperations::audioFrequency() const {
  return trimmed(form_.Panel9.caption());
}

}  // namespace quelin::cli
