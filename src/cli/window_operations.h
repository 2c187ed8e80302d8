#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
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

  // The General Info page's "Serial Name:", the instrument's own eight characters.
  std::string instrumentSerialName() const { return form_.Panel12.caption(); }

  // The Voice Manager page. The list's rows (row 0 the voice name, then "Name" TAB "= value"
  // per parameter, spacer rows empty) and the byte address of each row's parameter (entry 0
  // unused), as the window keeps them for its voice file.
  std::vector<std::string> voiceRows() const;
  std::span<const std::int32_t> voiceRowAddresses() const;
  // The voice and attack level the page shows (its checked radio buttons).
  std::int32_t currentVoice() const;
  std::int32_t currentAttack() const;
  // The "Mute" box as the instrument last reported it; nothing while it is hidden (no levels yet).
  std::optional<bool> muted() const;

  // A voice's or an attack level's radio button clicked; the "Mute" box clicked.
  void chooseVoice(std::int32_t voice);
  void chooseAttack(std::int32_t attack);
  void clickMute();
  // Row `row` clicked and double-clicked, `value` typed into its editor and Enter pressed.
  // Returns the value the editor then shows: the one sent, held to the row's range.
  std::int32_t typeRowValue(int row, std::int32_t value);
  // The name row double-clicked, `name` (Windows-1252) typed into its editor and Enter pressed.
  void typeVoiceName(const std::string& name);
  // "Apply": the current voice is stored in its slot. It is pressed whatever its enabled
  // state: the window enables it after a change made in the same run, but the instrument keeps
  // its current voice's changes from one quelinctl run to the next, which the window cannot
  // know.
  void applyVoice();
  // The file buttons; their dialogs answer with the file the console interface was given.
  void saveVoiceFile();      // "Save to file..."
  void loadVoiceFile();      // "Load from file..."
  void saveConfiguration();  // "Save configuration...."
  void loadConfiguration();  // "Load configuration.."

  // The table area beside the Voice Manager page. The tab of table `table` chosen, or chosen
  // again when it is the one shown: either way the page reads the table's preview afresh.
  void chooseTable(std::int32_t table);
  // "Save to file..." and "Load from file..." of the table area; their dialogs answer with the
  // file the console interface was given.
  void saveTableFile();
  void loadTableFile();
  // "OK to load?" shows (a table file loaded, not yet written); "Yes" answers it.
  bool tableQuestionShown() const { return form_.Panel4.visible(); }
  void confirmTableLoad();
  // The picture of the chosen table (Image4).
  const Canvas& tablePicture() const { return *form_.Image4.canvas(); }

  // "Load firmware" on the General Info page; its dialog answers with the file the console
  // interface was given. While the write runs its progress bar shows, at the share done.
  void loadFirmware();
  bool firmwareWriting() const { return form_.ProgressBar4.visible(); }
  int firmwareProgress() const { return form_.ProgressBar4.position(); }

  // The transfer notice (Panel23): its two lines while it shows.
  struct Notice {
    std::string first;
    std::string second;
  };
  std::optional<Notice> transferNotice() const;

  // The live views. A time base ("1s/div" 0 .. "0.5ms/div" 3) clicked on the Pitch Input page.
  void chooseTimeBase(int timeBase);
  // Whether the stream the view draws is coming in: the status strip shows the instrument
  // connected and the last stream header announced the view's stream.
  bool volumeStreaming() const;
  bool pitchStreaming() const;
  // What the views show: their pictures (the volume sweeps; the pitch view as its panel shows
  // it) and their values, trimmed of the spaces around them.
  const Canvas& volumePicture() const { return form_.volumePicture(); }
  const Canvas& pitchPicture() const { return form_.pitchPicture(); }
  std::string adcValue() const;
  std::string resonance() const;
  std::string phaseDelay() const;
  std::string audioFrequency() const;

 private:
  TForm1& form_;
};

}  // namespace quelin::cli
