#include <array>

#include "form/artwork.h"
#include "form/main_window_controls.h"

namespace quelin {

// Positions and sizes in design pixels, relative to each control's parent. The design font is
// 11 pixels high: labels are 13 pixels high, edits 21, buttons 25, radio buttons and check
// boxes 17. A page's client area is 553 x 389.

namespace {

constexpr int kLabelHeight = 13;
constexpr int kEditHeight = 21;
constexpr int kButtonHeight = 25;
constexpr int kCheckHeight = 17;
constexpr int kValueHeight = 21;

// The page control and its pages: a 4 pixel margin all round the window's left part.
constexpr int kMargin = 4;
constexpr Rect kPageControl{kMargin, kMargin, 561, 417};
constexpr Rect kSheet{4, 24, 553, 389};
// The table area to the right of the page control.
constexpr Rect kTableArea{572, 24, 386, 393};
constexpr int kStatusTop = 424;
constexpr int kStatusHeight = 19;
// The write-error notice (shown at a place chosen by the transfer) and the service controls,
// which lie below the client area.
constexpr Rect kNotice{584, 296, 260, 76};
constexpr int kServiceTop = 452;

// Controls laid on the General Info schematic use picture coordinates.
constexpr int kSchematicLeft = 2;
constexpr int kSchematicTop = 2;

void onSchematic(Control& control, int left, int top, int width, int height) {
  control.setBounds({kSchematicLeft + left, kSchematicTop + top, width, height});
}

// A caption and its value panel inside one box of the schematic, both centred.
void inBox(Control& label, Control& panel, const Rect& box) {
  constexpr int kLabelInset = 4;
  constexpr int kPanelInset = 12;
  onSchematic(label, box.left + kLabelInset, box.top + 8, box.width - 2 * kLabelInset, kLabelHeight);
  onSchematic(panel, box.left + kPanelInset, box.top + 28, box.width - 2 * kPanelInset, kValueHeight);
  label.setAlignment(TextAlign::Center);
  panel.setAlignment(TextAlign::Center);
}

void layoutGeneralInfo(MainWindowControls& w) {
  w.Image2.setBounds({kSchematicLeft, kSchematicTop, artwork::kSchematicWidth, artwork::kSchematicHeight});

  // Identity on the left, firmware and voice state on the right, above the instrument's body.
  constexpr std::array<int, 3> kRowTops{10, 34, 58};
  const std::array<std::pair<Control*, Control*>, 3> identity{
      {{&w.Label37, &w.Panel11}, {&w.Label38, &w.Panel12}, {&w.Label19, &w.Panel7}}};
  const std::array<std::pair<Control*, Control*>, 3> state{
      {{&w.Label16, &w.Panel18}, {&w.Label18, &w.Panel20}, {&w.Label17, &w.Panel19}}};
  for (std::size_t row = 0; row < kRowTops.size(); ++row) {
    const int top = kRowTops[row];
    onSchematic(*identity[row].first, 8, top + 4, 76, kLabelHeight);
    onSchematic(*identity[row].second, 86, top, 198, kValueHeight);
    onSchematic(*state[row].first, 288, top + 4, 102, kLabelHeight);
    onSchematic(*state[row].second, 392, top, 110, kValueHeight);
  }
  onSchematic(w.Panel25, 86, 82, 198, kValueHeight);
  onSchematic(w.Edit30, 288, 82, 214, kEditHeight);

  inBox(w.Label39, w.Panel13, artwork::kVolumeAdcBox);
  inBox(w.Label40, w.Panel14, artwork::kReferenceBox);
  inBox(w.Label41, w.Panel15, artwork::kVariableBox);
  const Rect& out = artwork::kOutputBox;
  const int half = out.width / 2;
  inBox(w.Label42, w.Panel16, {out.left, out.top + 2, half, out.height});
  inBox(w.Label43, w.Panel17, {out.left + half, out.top + 2, half, out.height});
  // The second clock, beside its symbol under the reference oscillator.
  onSchematic(w.Label24, artwork::kReferenceBox.left + artwork::kReferenceBox.width / 2 + 32,
              artwork::kReferenceBox.bottom() + 22, 80, kLabelHeight);

  // Below the body: the firmware controls.
  onSchematic(w.Button16, 8, 336, 80, kButtonHeight);
  onSchematic(w.Button14, 94, 336, 100, kButtonHeight);
  onSchematic(w.Label60, 202, 342, 100, kLabelHeight);
  onSchematic(w.ProgressBar3, 306, 340, 236, kCheckHeight);
}

// The scale labels of a live view: top, middle and bottom of its 256-row picture.
void scaleLabels(Control& top, Control& middle, Control& bottom) {
  for (auto [label, y] : {std::pair{&top, 6}, std::pair{&middle, 129}, std::pair{&bottom, 252}}) {
    label->setBounds({4, y, 36, kLabelHeight});
    label->setAlignment(TextAlign::Right);
  }
}

// The right-hand column of the two live-view pages.
constexpr int kColumnLeft = 318;
constexpr int kColumnWidth = 227;
constexpr int kScaleLeft = 336;

void layoutVolumeInput(MainWindowControls& w) {
  scaleLabels(w.Label25, w.Label26, w.Label27);
  w.Panel1.setBounds({44, 6, 260, 260});
  w.PaintBox1.setBounds({2, 2, 256, 256});

  w.GroupBox3.setBounds({kColumnLeft, 4, kColumnWidth, 52});
  w.Panel5.setBounds({12, 20, 203, 22});
  w.Label23.setBounds({kColumnLeft, 66, 120, kLabelHeight});
  w.Panel6.setBounds({440, 62, 105, kValueHeight});
  w.Image3.setBounds({kScaleLeft, 84, artwork::kScaleWidth, artwork::kScaleHeight});
  w.PaintBox3.setBounds({kScaleLeft, 84 + artwork::kScaleHeight, 159, 9});

  w.GroupBox6.setBounds({kColumnLeft, 132, kColumnWidth, 118});
  w.Label28.setBounds({12, 28, 40, kLabelHeight});
  w.Edit16.setBounds({56, 24, 40, kEditHeight});
  w.UpDown1.setBounds({96, 26, 32, 16});
  w.Label22.setBounds({12, 56, 200, kLabelHeight});
  w.BitBtn2.setBounds({12, 80, 90, kButtonHeight});

  w.Label58.setBounds({44, 276, 400, kLabelHeight});
}

void layoutPitchInput(MainWindowControls& w) {
  scaleLabels(w.Label30, w.Label31, w.Label32);
  w.Panel8.setBounds({44, 6, 258, 260});
  w.Panel10.setBounds({2, 2, 254, 256});

  w.GroupBox7.setBounds({kColumnLeft, 4, kColumnWidth, 52});
  w.Panel9.setBounds({12, 20, 203, 22});
  w.Label21.setBounds({kColumnLeft, 66, kColumnWidth, kLabelHeight});
  w.Image1.setBounds({kScaleLeft, 84, artwork::kScaleWidth, artwork::kScaleHeight});
  w.PaintBox2.setBounds({kScaleLeft, 84 + artwork::kScaleHeight, 181, 9});

  w.GroupBox8.setBounds({kColumnLeft, 132, kColumnWidth, 118});
  Control* scales[] = {&w.RadioButton13, &w.RadioButton14, &w.RadioButton15, &w.RadioButton16};
  for (int i = 0; i < 4; ++i) {
    scales[i]->setBounds({16, 24 + 22 * i, 120, kCheckHeight});
  }
  w.Edit20.setBounds({kColumnLeft, 300, 60, kEditHeight});
  w.Edit21.setBounds({kColumnLeft + 68, 300, 60, kEditHeight});

  w.Label59.setBounds({44, 276, 400, kLabelHeight});
}

void layoutDacGroup(const MainWindowControls::DacGroup& dac, int left) {
  constexpr int kSetLevelRow = 1;
  dac.group.setBounds({left, 8, 264, 204});
  dac.modeLabel.setBounds({12, 22, 60, kLabelHeight});
  for (int i = 0; i < MainWindowControls::kDacModeCount; ++i) {
    // The level edit stands beside its own mode button.
    const int width = i == kSetLevelRow ? 140 : 230;
    dac.modes[static_cast<std::size_t>(i)]->setBounds({16, 42 + 22 * i, width, kCheckHeight});
  }
  dac.level.setBounds({162, 40 + 22 * kSetLevelRow, 60, kEditHeight});
  dac.frequencyLabel.setBounds({16, 162, 70, kLabelHeight});
  dac.frequencyList.setBounds({90, 158, 120, kEditHeight});
}

void layoutOutputs(MainWindowControls& w) {
  layoutDacGroup(w.dacGroup(MainWindowControls::Dac::Volume), 8);
  layoutDacGroup(w.dacGroup(MainWindowControls::Dac::Pitch), 281);
  w.Label57.setBounds({8, 224, 400, kLabelHeight});
}

void layoutVoiceManager(MainWindowControls& w) {
  // This page is the fullest: its margins are 4 pixels.
  // Voices as a rising diagonal, 0 at the bottom left, 11 at the top right; "-" and "+" in
  // the free corner at the bottom right. The two-digit voices need a wider step.
  constexpr int kVoiceStepX = 30;
  constexpr int kWideVoiceStepX = 36;
  constexpr int kVoiceStepY = 7;
  w.GroupBox4.setBounds({4, 4, 388, 124});
  const auto voices = w.voiceButtons();
  int left = 10;
  for (int i = 0; i < MainWindowControls::kVoiceCount; ++i) {
    const int width = i < 10 ? kVoiceStepX : kWideVoiceStepX;
    voices[static_cast<std::size_t>(i)]->setBounds({left, 98 - kVoiceStepY * i, width, kCheckHeight});
    left += width;
  }
  w.Button6.setBounds({310, 94, 32, 22});
  w.Button7.setBounds({346, 94, 32, 22});

  constexpr int kAttackStepX = 14;
  constexpr int kAttackStepY = 20;
  w.GroupBox11.setBounds({398, 4, 151, 124});
  const auto attacks = w.attackButtons();
  for (int i = 0; i < MainWindowControls::kAttackCount; ++i) {
    attacks[static_cast<std::size_t>(i)]->setBounds({10 + kAttackStepX * i, 94 - kAttackStepY * i, 88, kCheckHeight});
  }
  w.Button4.setBounds({104, 96, 20, 22});
  w.Button5.setBounds({126, 96, 20, 22});

  // The parameter list. Its rows start 18 pixels below the group's top (list top 16, frame 2):
  // the in-place editors are moved to a row's top + 18.
  w.GroupBox5.setBounds({4, 132, 545, 224});
  w.ListBox1.setBounds({10, 16, 300, 198});
  w.Edit27.setBounds({12, 18, 296, 17});
  w.Edit33.setBounds({96, 18, 16, 17});
  w.Edit32.setBounds({112, 18, 90, 17});
  w.Panel21.setBounds({318, 16, 100, 198});
  w.Label29.setBounds({6, 6, 88, kLabelHeight});
  w.Panel28.setBounds({6, 22, 88, kValueHeight});
  w.TrackBar1.setBounds({6, 44, 30, 146});
  w.Label49.setBounds({40, 50, 54, kLabelHeight});
  w.Label46.setBounds({40, 110, 54, kLabelHeight});
  w.Label50.setBounds({40, 172, 54, kLabelHeight});
  w.BitBtn4.setBounds({430, 16, 105, 27});
  w.BitBtn3.setBounds({430, 50, 105, 27});
  w.Button8.setBounds({430, 150, 105, 27});
  w.Button9.setBounds({430, 184, 105, 27});

  w.Button11.setBounds({4, 362, 140, kButtonHeight});
  w.Button17.setBounds({150, 362, 140, kButtonHeight});
  w.ProgressBar2.setBounds({298, 366, 166, kCheckHeight});
  w.Button10.setBounds({472, 362, 75, kButtonHeight});
}

void layoutMisc(MainWindowControls& w) {
  w.Label48.setBounds({8, 10, 200, kLabelHeight});
  w.ComboBox5.setBounds({8, 26, 300, kEditHeight});
  // The current port's text lies over the list's text area, leaving its arrow free.
  w.Edit31.setBounds({8, 26, 282, kEditHeight});
  w.Memo2.setBounds({316, 8, 229, 42});

  w.GroupBox1.setBounds({8, 58, 537, 124});
  constexpr std::array<int, 5> kColumnLefts{12, 70, 150, 230, 310};
  constexpr std::array<int, 5> kColumnWidths{50, 74, 74, 74, 74};
  Control* headers[] = {&w.Label1, &w.Label2, &w.Label3, &w.Label4, &w.Label5};
  for (std::size_t column = 0; column < 5; ++column) {
    headers[column]->setBounds({kColumnLefts[column], 20, kColumnWidths[column], kLabelHeight});
  }
  for (int row = 0; row < MainWindowControls::kConsoleRowCount; ++row) {
    const int top = 36 + 28 * row;
    const MainWindowControls::ConsoleRow edits = w.consoleRow(row);
    Control* const columns[5] = {&edits.id, &edits.data1, &edits.data2, &edits.data3, &edits.data4};
    for (std::size_t column = 0; column < 5; ++column) {
      columns[column]->setBounds({kColumnLefts[column], top, kColumnWidths[column], kEditHeight});
    }
    edits.send.setBounds({396, top - 1, 60, 23});
  }

  w.GroupBox2.setBounds({8, 188, 537, 196});
  w.Memo1.setBounds({10, 18, 517, 148});
  w.CheckBox1.setBounds({10, 172, 120, kCheckHeight});
}

void layoutTableArea(MainWindowControls& w) {
  w.Label51.setBounds({kTableArea.left, 6, 300, kLabelHeight});
  w.TabControl1.setBounds(kTableArea);
  w.Panel22.setBounds({16, 40, 132, 132});
  w.Image4.setBounds({2, 2, 128, 128});
  w.Label52.setBounds({156, 42, 170, kLabelHeight});
  w.Label53.setBounds({156, 157, 170, kLabelHeight});
  w.Button18.setBounds({16, 190, 110, kButtonHeight});
  w.Button19.setBounds({132, 190, 110, kButtonHeight});
  w.Button22.setBounds({248, 190, 76, kButtonHeight});
  w.ProgressBar1.setBounds({16, 228, 308, kCheckHeight});
  w.Panel4.setBounds({12, 272, 260, 24});
  w.Label54.setBounds({8, 5, 96, kLabelHeight});
  w.Button20.setBounds({110, 2, 64, 20});
  w.Button21.setBounds({180, 2, 70, 20});

  // The write-error notice is shown over the table area, the Voice Manager page or the
  // General Info page, so it belongs to the window itself rather than to the table area
  // (which is hidden while the other pages show).
  w.Panel23.setParent(&w.Form1);
  w.Panel23.setBounds(kNotice);
  w.Image6.setBounds({12, 12, 32, 32});
  w.Label55.setBounds({54, 12, 196, kLabelHeight});
  w.Label56.setBounds({54, 28, 196, kLabelHeight});
  w.Button23.setBounds({92, 46, 75, 24});

  // The service log: right of the table area, outside even the widened window.
  const int logLeft = kTableArea.right() + 14;
  w.Memo4.setBounds({logLeft, kTableArea.top, MainWindowControls::kClientWidth - kMargin - logLeft, kTableArea.height});
}

void layoutStatusStrip(MainWindowControls& w) {
  w.Panel24.setBounds({4, kStatusTop, 85, kStatusHeight});
  w.Panel26.setBounds({91, kStatusTop, 473, kStatusHeight});
  // "Mute" sits on the right end of the status panel; the panel's end follows the box's.
  w.CheckBox2.setBounds({510, kStatusTop + 1, 54, kCheckHeight});
  w.Panel27.setBounds({570, kStatusTop, 269, kStatusHeight});
  // The firmware write's progress, over the empty foot of the General Info page.
  w.ProgressBar4.setBounds({12, 400, 545, 16});
}

void layoutServiceControls(MainWindowControls& w) {
  Control* buttons[] = {&w.Button12, &w.Button13, &w.Button15, &w.BitBtn1};
  for (int i = 0; i < 4; ++i) {
    buttons[i]->setBounds({4 + 80 * i, kServiceTop, 75, kButtonHeight});
  }
  // Within the narrowed window's width, which --service keeps.
  Control* edits[] = {&w.Edit19, &w.Edit22, &w.Edit23, &w.Edit24};
  for (int i = 0; i < 4; ++i) {
    edits[i]->setBounds({324 + 60 * i, kServiceTop, 56, kEditHeight});
  }
  const int secondRow = kServiceTop + 30;
  w.Edit25.setBounds({4, secondRow, 60, kEditHeight});
  w.UpDown5.setBounds({64, secondRow, 32, kEditHeight});
  w.Edit26.setBounds({102, secondRow, 60, kEditHeight});
  w.Edit28.setBounds({168, secondRow, 60, kEditHeight});
  w.Edit29.setBounds({234, secondRow, 60, kEditHeight});
  w.Memo5.setBounds({300, secondRow, 200, 60});
}

}  // namespace

void MainWindowControls::designLayout() {
  PageControl1.setBounds(kPageControl);
  for (Control* sheet : {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6}) {
    sheet->setBounds(kSheet);
  }
  layoutGeneralInfo(*this);
  layoutVolumeInput(*this);
  layoutPitchInput(*this);
  layoutOutputs(*this);
  layoutVoiceManager(*this);
  layoutMisc(*this);
  layoutTableArea(*this);
  layoutStatusStrip(*this);
  layoutServiceControls(*this);
}

}  // namespace quelin
