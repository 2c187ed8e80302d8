/*
 * Builds the main window's starting state. The constructor runs one design step per page. Each
 * step parents its controls, sets captions and default texts, hides the controls that appear only
 * later, and creates the canvases that the pictures and live views paint into. Order matters in
 * the constructor: the artwork is drawn only after every step has created its canvases, and
 * designLayout() comes last to give sizes and positions. Three local helpers attach a control and
 * set its text, then optionally apply the lime-on-black value style or bold.
 */
#include "form/main_window_controls.h"

#include <string>
#include <vector>

#include "form/artwork.h"

namespace quelin {

namespace {

// Placeholder that the value panels start with; kNoIdentity is the same text with two leading
// spaces, used by the identity panels (model, serial, serial ID).
constexpr const char* kNoValue = "- - -";
constexpr const char* kNoIdentity = "  - - -";
// Shown disabled, and so greyed, on the Volume Input, Pitch Input and Outputs pages.
constexpr const char* kVoiceDisabledNote = "Note: Current voice is temporarily disabled";

// Sets the parent, then the caption; sizes and positions are left to designLayout().
void place(Control& control, Control& parent, const char* text) {
  control.setParent(&parent);
  control.setText(text);
}

// Lime text on black, the same colours ListBox1 gets on the Voice Manager page.
void valuePanel(Control& panel, Control& parent, const char* text) {
  place(panel, parent, text);
  panel.setColor(colors::kBlack);
  panel.setFontColor(colors::kLime);
}

void boldPanel(Control& panel, Control& parent, const char* text) {
  place(panel, parent, text);
  panel.setBold(true);
}

}  // namespace

// The window's design: what every control holds before any handler has run. Sizes and
// positions come from designLayout().
MainWindowControls::MainWindowControls() {
  // The steps run in the order they are declared in the header, and designPageControl places the
  // sheets that the later steps use as parents. The canvases created in these steps must exist
  // before the pictures are drawn.
  designPageControl();
  designGeneralInfo();
  designVolumeInput();
  designPitchInput();
  designOutputs();
  designVoiceManager();
  designMisc();
  designTableArea();
  designStatusStrip();
  designServiceControls();
  designLiveViewMenus();
  // Per artwork.h, every canvas it draws into must already exist, which is why it follows all the
  // design steps.
  artwork::drawDesignPictures(*this);
  designLayout();
}

void MainWindowControls::designPageControl() {
  Form1.setText("Quelin Center");
  // Same 1163 x 443 as kClientWidth and kClientHeight in the header.
  Form1.setBounds({0, 0, 1163, 443});  // client area of the design
  Timer1.setEnabled(true);

  place(PageControl1, Form1, "");
  // Each sheet is paired with its caption. The same captions, in this order, become the page
  // control's items, so item index i names TabSheet(i+1).
  const std::vector<std::pair<Control*, const char*>> pages = {
      {&TabSheet1, " General Info"}, {&TabSheet2, " Volume Input "},  {&TabSheet3, " Pitch Input "},
      {&TabSheet4, "Outputs"},       {&TabSheet5, " Voice Manager "}, {&TabSheet6, " Misc... "}};
  std::vector<std::string> pageCaptions;
  for (const auto& [sheet, caption] : pages) {
    place(*sheet, PageControl1, caption);
    pageCaptions.emplace_back(caption);
  }
  PageControl1.setItems(pageCaptions);
  // Zero-based, so index 4 is the fifth pair, TabSheet5.
  PageControl1.setItemIndex(4);  // the design shows " Voice Manager "
}

void MainWindowControls::designGeneralInfo() {
  place(Image2, TabSheet1, "");
  // Sized from the schematic constants (549 x 365) on the window colour, so the part rectangles in
  // artwork.h line up with the captions and panels placed over them.
  Image2.createCanvas(artwork::kSchematicWidth, artwork::kSchematicHeight, colors::kButtonFace);
  place(Label37, TabSheet1, "Model:");
  boldPanel(Panel11, TabSheet1, kNoIdentity);
  place(Label38, TabSheet1, "Serial Name:");
  boldPanel(Panel12, TabSheet1, kNoIdentity);
  place(Label19, TabSheet1, "Serial ID:");
  place(Panel7, TabSheet1, kNoIdentity);
  place(Label24, TabSheet1, " - - -");
  Label24.setBold(true);
  place(Label39, TabSheet1, "Volume ADC Input");
  valuePanel(Panel13, TabSheet1, kNoValue);
  place(Label40, TabSheet1, "Reference Oscillator");
  boldPanel(Panel14, TabSheet1, kNoValue);
  place(Label41, TabSheet1, "Variable Oscillator");
  valuePanel(Panel15, TabSheet1, kNoValue);
  place(Label42, TabSheet1, "Volume Output");
  valuePanel(Panel16, TabSheet1, kNoValue);
  place(Label43, TabSheet1, "Beat Frequency");
  valuePanel(Panel17, TabSheet1, kNoValue);
  place(Label16, TabSheet1, "Firmware version:");
  boldPanel(Panel18, TabSheet1, kNoValue);
  place(Label18, TabSheet1, "Current  Voice:");
  boldPanel(Panel20, TabSheet1, kNoValue);
  place(Label17, TabSheet1, "Volume Attack:");
  boldPanel(Panel19, TabSheet1, kNoValue);
  place(Label60, TabSheet1, "");
  place(Button16, TabSheet1, "Restart");
  place(Button14, TabSheet1, "Load firmware");
  place(ProgressBar3, TabSheet1, "");
  // ProgressBar3, Panel25 and Edit30 start hidden, though Panel25 already carries the identity
  // placeholder.
  ProgressBar3.hide();
  boldPanel(Panel25, TabSheet1, kNoIdentity);
  Panel25.hide();
  place(Edit30, TabSheet1, "");
  Edit30.hide();
  place(PopupMenu2, TabSheet1, "");
  // C1 is the only item of PopupMenu2.
  place(C1, PopupMenu2, "Copy");
}

void MainWindowControls::designVolumeInput() {
  place(Panel1, TabSheet2, "");
  place(PaintBox1, Panel1, "");
  // The volume view is a black 256 x 256 canvas inside Panel1; Labels 25 to 27 give 4095, 0 and
  // -4096 as its captions.
  PaintBox1.createCanvas(256, 256, colors::kBlack);
  place(Label25, TabSheet2, "4095");
  place(Label26, TabSheet2, "0");
  place(Label27, TabSheet2, "-4096");
  place(Label23, TabSheet2, "Resonance");
  place(Image3, TabSheet2, "");
  // 180 x 29, equal to artwork::kScaleWidth and kScaleHeight; Image1 on the Pitch page gets the
  // same size.
  Image3.createCanvas(180, 29, colors::kButtonFace);
  place(PaintBox3, TabSheet2, "");
  // The marker strip starts in the page's colour: nothing shows until the first marker.
  PaintBox3.createCanvas(159, 9, colors::kButtonFace);
  place(GroupBox3, TabSheet2, "ADC Input:");
  valuePanel(Panel5, GroupBox3, kNoValue);
  place(GroupBox6, TabSheet2, "Phase Adjusting");
  place(Label28, GroupBox6, "Delay");
  // The text "11" agrees with UpDown1's starting position below. The edit is read-only and
  // associated with UpDown1, so the user steps the value rather than typing it.
  place(Edit16, GroupBox6, "11");
  Edit16.setReadOnly(true);
  Edit16.setMaxLength(3);
  place(UpDown1, GroupBox6, "");
  UpDown1.setOrientation(Orientation::Horizontal);
  // The range 0..15 contains both the default 11 and the 10..11 band named by Label22.
  UpDown1.setRange(0, 15);
  UpDown1.setPosition(11);
  UpDown1.setAssociate(&Edit16);
  place(Label22, GroupBox6, "10...11 = optimal value");
  Label22.setEnabled(false);
  place(BitBtn2, GroupBox6, "Apply");
  BitBtn2.setEnabled(false);
  valuePanel(Panel6, TabSheet2, kNoValue);
  Panel6.hide();
  place(Label58, TabSheet2, kVoiceDisabledNote);
  Label58.setEnabled(false);
}

void MainWindowControls::designPitchInput() {
  place(Panel8, TabSheet3, "");
  place(Panel10, Panel8, "");
  Panel10.setColor(colors::kBlack);
  // Panel10 itself is the pitch view: black colour and a black 254 x 256 canvas, two pixels
  // narrower than the volume view.
  Panel10.createCanvas(254, 256, colors::kBlack);
  place(Label30, TabSheet3, "4096");
  place(Label31, TabSheet3, "2048");
  place(Label32, TabSheet3, "0");
  place(Label21, TabSheet3, "Variable Oscilllator Frequency");
  place(Image1, TabSheet3, "");
  Image1.createCanvas(180, 29, colors::kButtonFace);
  place(PaintBox2, TabSheet3, "");
  // 181 x 9, wider than the volume page's 159 x 9 strip; both start in the page colour.
  PaintBox2.createCanvas(181, 9, colors::kButtonFace);
  place(GroupBox7, TabSheet3, "Audio Frequency");
  valuePanel(Panel9, GroupBox7, kNoValue);
  place(GroupBox8, TabSheet3, "Horizontal Scale");
  place(RadioButton13, GroupBox8, "1s/div");
  place(RadioButton14, GroupBox8, "50ms/div");
  place(RadioButton15, GroupBox8, "5ms/div");
  place(RadioButton16, GroupBox8, "0.5ms/div");
  // The buttons carry their stream rates as tags too; the handler takes them from its table.
  RadioButton13.setTag(59);
  RadioButton14.setTag(655);
  RadioButton15.setTag(6554);
  RadioButton16.setTag(65535);
  // The 1s/div scale, which carries the smallest tag (59), is the starting choice.
  RadioButton13.setChecked(true);
  place(Edit20, TabSheet3, "0");
  Edit20.setReadOnly(true);
  Edit20.hide();
  place(Edit21, TabSheet3, "0");
  Edit21.hide();
  place(Label59, TabSheet3, kVoiceDisabledNote);
  Label59.setEnabled(false);
}

void MainWindowControls::designOutputs() {
  // Shared by both DACs' frequency lists; note the decimal comma in "0,1 Hz".
  const std::vector<std::string> frequencies = {"0,1 Hz", "1 Hz", "10 Hz", "100 Hz", "1000 Hz"};
  const std::pair<Dac, const char*> dacs[] = {{Dac::Volume, "Volume DAC"}, {Dac::Pitch, "Pitch DAC"}};
  // Indexed like DacGroup::modes: 0 normal, 1 set level, 2 step, 3 triangle, 4 sine.
  const char* modeCaptions[kDacModeCount] = {"Normal operation", "Set level  0...4095", "3-level step waveform",
                                             "Triangle waveform", "Sinusoudal  waveform"};
  for (const auto& [which, caption] : dacs) {
    // dacGroup() returns references to member controls, so every call below changes the window's
    // own controls.
    const DacGroup dac = dacGroup(which);
    place(dac.group, TabSheet4, caption);
    place(dac.modeLabel, dac.group, "Mode:");
    for (int i = 0; i < kDacModeCount; ++i) {
      place(*dac.modes[static_cast<std::size_t>(i)], dac.group, modeCaptions[i]);
    }
    // Normal operation is checked at start, and the level edit, frequency label and frequency list
    // start hidden.
    dac.modes[0]->setChecked(true);
    place(dac.level, dac.group, "2048");
    dac.level.hide();
    place(dac.frequencyLabel, dac.group, "Frequency:");
    dac.frequencyLabel.hide();
    place(dac.frequencyList, dac.group, "");
    dac.frequencyList.setItems(frequencies);
    dac.frequencyList.hide();
  }
  place(Label57, TabSheet4, kVoiceDisabledNote);
  Label57.setEnabled(false);
}

void MainWindowControls::designVoiceManager() {
  place(GroupBox4, TabSheet5, "Voice");
  // Captions are the index, not the number in the name: RadioButton1 reads "0" and RadioButton12
  // reads "11".
  for (int i = 0; i < kVoiceCount; ++i) {
    place(*voiceButtons()[static_cast<std::size_t>(i)], GroupBox4, std::to_string(i).c_str());
  }
  place(Button6, GroupBox4, "-");
  place(Button7, GroupBox4, "+");
  place(GroupBox11, TabSheet5, "Volume Attack");
  // These four follow attackButtons() order: RadioButton27 is N (none) through RadioButton30 at
  // level 3.
  place(RadioButton27, GroupBox11, "N (None)");
  place(RadioButton28, GroupBox11, "1  (Low)");
  place(RadioButton29, GroupBox11, "2  (Middle)");
  place(RadioButton30, GroupBox11, "3  (Highest)");
  place(Button4, GroupBox11, "-");
  place(Button5, GroupBox11, "+");
  place(GroupBox5, TabSheet5, "Voice Parameters");
  place(ListBox1, GroupBox5, "");
  ListBox1.setColor(colors::kBlack);
  ListBox1.setFontColor(colors::kLime);
  // Styled like the value panels, with the single placeholder line until parameters are shown.
  ListBox1.setItems({" - - -"});
  place(Panel21, GroupBox5, "");
  Panel21.hide();
  place(Label29, Panel21, "Value=");
  place(Panel28, Panel21, "");
  place(Label49, Panel21, "max");
  place(Label50, Panel21, "min");
  place(Label46, Panel21, "0");
  Label46.hide();
  place(TrackBar1, Panel21, "");
  TrackBar1.setOrientation(Orientation::Vertical);
  place(Edit27, GroupBox5, "");
  Edit27.hide();
  place(Edit32, GroupBox5, "");
  Edit32.hide();
  place(Edit33, GroupBox5, "");
  Edit33.hide();
  place(BitBtn4, GroupBox5, "Apply");
  BitBtn4.setBold(true);
  BitBtn4.setEnabled(false);
  place(BitBtn3, GroupBox5, "Tables...");
  place(Button8, GroupBox5, "Load from file...");
  place(Button9, GroupBox5, "Save to file...");
  place(Button11, TabSheet5, "Load configuration..");
  place(Button17, TabSheet5, "Save configuration....");
  place(Button10, TabSheet5, "SaveProc");
  Button10.hide();
  place(ProgressBar2, TabSheet5, "");
  ProgressBar2.hide();
}

void MainWindowControls::designMisc() {
  place(Label48, TabSheet6, "Communication Port");
  place(ComboBox5, TabSheet6, "");
  place(Edit31, TabSheet6, "");
  Edit31.setReadOnly(true);
  place(Memo2, TabSheet6, "");
  Memo2.setReadOnly(true);
  Memo2.setItems({"Wait..."});
  Memo2.hide();
  place(GroupBox1, TabSheet6, "Commands to send");
  place(Label1, GroupBox1, "ID");
  place(Label2, GroupBox1, "Data1");
  place(Label3, GroupBox1, "Data2");
  place(Label4, GroupBox1, "Data3");
  place(Label5, GroupBox1, "Data4");
  // One row per console row, in the column order ID, Data1..Data4 captioned by Label1..Label5.
  const char* rowDefaults[kConsoleRowCount][5] = {
      {"0", "0", "111", "222", "333"}, {"0", "1", "0", "1", "0"}, {"0", "98", "0", "18", "0"}};
  for (int row = 0; row < kConsoleRowCount; ++row) {
    const ConsoleRow edits = consoleRow(row);
    // consoleRow() returns references, so placing through this array sets the real edits.
    Control* const columns[5] = {&edits.id, &edits.data1, &edits.data2, &edits.data3, &edits.data4};
    for (int column = 0; column < 5; ++column) {
      place(*columns[column], GroupBox1, rowDefaults[row][column]);
    }
    place(edits.send, GroupBox1, "--->");
  }
  place(GroupBox2, TabSheet6, "Received Data");
  place(Memo1, GroupBox2, "");
  // Fixed pitch keeps columns of received bytes aligned whether or not HEX format is checked.
  Memo1.setFixedPitch(true);
  Memo1.setItems({"Wait..."});
  place(CheckBox1, GroupBox2, "HEX format");
}

// Table editor area, right of the page control.
void MainWindowControls::designTableArea() {
  place(Label51, Form1, "Waveform/Distortion Tables");
  place(TabControl1, Form1, "");
  std::vector<std::string> tabs;
  // Twelve tabs captioned 0..11, the same captions as the twelve voice buttons.
  for (int i = 0; i < 12; ++i) {
    tabs.push_back(std::to_string(i));
  }
  TabControl1.setItems(tabs);
  TabControl1.setItemIndex(0);
  // The table area starts hidden; the controls below are children of TabControl1 or of its panels.
  TabControl1.hide();
  place(Panel22, TabControl1, "");
  place(Image4, Panel22, "");
  Image4.createCanvas(128, 128, colors::kBlack);
  place(Label52, TabControl1, "4095");
  Label52.hide();
  Label52.setEnabled(false);
  place(Label53, TabControl1, "-4096");
  Label53.hide();
  Label53.setEnabled(false);
  place(Button18, TabControl1, "Load from file...");
  place(Button19, TabControl1, "Save to file...");
  place(Button22, TabControl1, "SaveProc");
  Button22.hide();
  place(ProgressBar1, TabControl1, "");
  ProgressBar1.hide();
  place(Panel4, TabControl1, "");
  // Panel4 is the load confirmation box, and Panel23 below is the write-error notice with its own
  // 32 x 32 icon canvas; both start hidden.
  Panel4.hide();
  place(Label54, Panel4, "OK to load?");
  place(Button20, Panel4, "Yes");
  place(Button21, Panel4, "Cancel");
  place(Panel23, TabControl1, "");
  Panel23.hide();
  place(Image6, Panel23, "");
  Image6.createCanvas(32, 32, colors::kButtonFace);
  place(Label55, Panel23, "Data has been");
  place(Label56, Panel23, "written with errors.");
  place(Button23, Panel23, "OK");
  place(Memo4, Form1, "");
  Memo4.setItems({"Memo4"});
}

void MainWindowControls::designStatusStrip() {
  // The status strip starts with Panel24 reading "Disconnected".
  place(Panel24, Form1, "Disconnected");
  place(Panel26, Form1, "");
  place(Panel27, Form1, "");
  place(CheckBox2, Form1, "Mute");
  CheckBox2.hide();
  place(ProgressBar4, Form1, "");
  ProgressBar4.hide();
  // All four progress bars, placed by different steps, share the range 0..100. This works here
  // because the members already exist, whichever step parents them.
  for (Control* bar : {&ProgressBar1, &ProgressBar2, &ProgressBar3, &ProgressBar4}) {
    bar->setRange(0, 100);
  }
}

// Service controls below the client area, never visible.
void MainWindowControls::designServiceControls() {
  place(Button12, Form1, "Тест");
  place(Button13, Form1, "Button13");
  place(Button15, Form1, "Button15");
  place(BitBtn1, Form1, "Discard");
  place(Edit22, Form1, "0");
  Edit22.setReadOnly(true);
  place(Edit19, Form1, "");
  place(Edit23, Form1, "");
  place(Edit24, Form1, "");
  place(Edit25, Form1, "0");
  place(UpDown5, Form1, "");
  // The range -4096..4096 is centred on the starting 0, which matches Edit25's text.
  UpDown5.setRange(-4096, 4096);
  UpDown5.setPosition(0);
  UpDown5.setAssociate(&Edit25);
  place(Edit26, Form1, "");
  place(Edit28, Form1, "");
  place(Edit29, Form1, "");
  place(Memo5, Form1, "");
}

// The live views' own pop-up menus: save the picture shown, or hold it still while the stream
// goes on.
void MainWindowControls::designLiveViewMenus() {
  // Each view menu is placed on its own page. The Freeze items are checkable, so they can show
  // whether the view is held.
  place(VolumeViewMenu, TabSheet2, "");
  place(VolumeSavePicture, VolumeViewMenu, "Save picture...");
  place(VolumeFreeze, VolumeViewMenu, "Freeze");
  VolumeFreeze.setCheckable(true);
  place(PitchViewMenu, TabSheet3, "");
  place(PitchSavePicture, PitchViewMenu, "Save picture...");
  place(PitchFreeze, PitchViewMenu, "Freeze");
  PitchFreeze.setCheckable(true);
}

}  // namespace quelin
