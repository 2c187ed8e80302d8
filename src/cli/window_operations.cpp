#include "cli/window_operations.h"

#include "form/status_strip.h"
#include "model/number_text.h"

namespace quelin::cli {

namespace {
constexpr int kLevelMode = 1;
}  // namespace

bool WindowOperations::connected() const {
  return form_.Panel24.caption() == status::kConnected;
}

bool WindowOperations::disconnected() const {
  return form_.Panel24.caption() == status::kDisconnected;
}

std::vector<std::string> WindowOperations::portList() {
  form_.ComboBox5.userDropDown();
  return form_.ComboBox5.items();
}

void WindowOperations::showPage(std::int32_t page) {
  form_.PageControl1.userSelectItem(page);
}

void WindowOperations::enterShownPage() {
  form_.PageControl1Change(form_.PageControl1);
}

void WindowOperations::sendConsoleRow(const std::array<std::int32_t, 5>& values, bool hex) {
  const MainWindowControls::ConsoleRow row = form_.consoleRow(0);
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

}  // namespace quelin::cli
