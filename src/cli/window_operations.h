#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "form/tform1.h"

namespace quelin::cli {

// What quelinctl does with the headless window, by name. The commands go through these
// operations, which act as a user of the window would (picking a tab, typing into a row,
// clicking a button) and read what the window shows; no command touches a control itself.
class WindowOperations {
 public:
  explicit WindowOperations(TForm1& form) : form_(form) {}

  // The status strip.
  bool connected() const;
  bool disconnected() const;
  std::string statusText() const { return form_.Panel24.caption(); }
  std::string portText() const { return form_.Edit31.text(); }

  // The port list as the Misc page's drop-down shows it when opened.
  std::vector<std::string> portList();

  // Picks a page's tab; enterShownPage() runs the page change again for the page shown, which
  // starts its handshake at once instead of after a first silence.
  void showPage(std::int32_t page);
  void enterShownPage();

  // The raw console's first row: ID, Data1..Data4 typed in, the "HEX format" box set, and its
  // button clicked.
  void sendConsoleRow(const std::array<std::int32_t, 5>& values, bool hex);

  // The General Info page's identity and live values, caption and value, in the window's
  // order, then the serial name.
  struct ShownValue {
    std::string caption;
    std::string value;
  };
  std::vector<ShownValue> identity() const;
  std::string serialName() const { return form_.Panel25.caption(); }

  // The Outputs page: a DAC's mode button clicked, then its level typed or frequency picked.
  using Dac = MainWindowControls::Dac;
  void chooseDacMode(Dac dac, int mode, std::optional<std::int32_t> value);
  std::string dacCaption(Dac dac) const;
  std::int32_t dacLevel(Dac dac) const;
  int dacFrequencyIndex(Dac dac) const;

 private:
  TForm1& form_;
};

}  // namespace quelin::cli
