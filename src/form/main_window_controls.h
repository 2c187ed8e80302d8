/*
 * Declares the main window as a FormModel with one Control member for each entry of an X-macro
 * list. Each member is built with the form, its own name as a string and its kind. The
 * constructor, defined in main_window_controls.cpp, fills in the design. The group accessors in
 * control_groups.cpp give ordered views of related controls, and designLayout() sets positions and
 * sizes. The counts declared here size those groups and the loops that walk them.
 */
#pragma once

#include <array>

#include "model/control.h"
#include "model/form_model.h"

namespace quelin {

// Every control of the main window, by the name the handlers use, with its kind. Grouped by
// page: General Info, Volume Input, Pitch Input, Outputs, Voice Manager, Misc, the table area,
// the status strip and the hidden service controls.
#define QUELIN_MAIN_WINDOW_CONTROLS(X) \
  X(Form1, Form)                       \
  X(Timer1, Timer)                     \
  X(PageControl1, PageControl)         \
  X(TabSheet1, TabSheet)               \
  X(TabSheet2, TabSheet)               \
  X(TabSheet3, TabSheet)               \
  X(TabSheet4, TabSheet)               \
  X(TabSheet5, TabSheet)               \
  X(TabSheet6, TabSheet)               \
  X(Image2, Image)                     \
  X(Label37, Label)                    \
  X(Label38, Label)                    \
  X(Label19, Label)                    \
  X(Label24, Label)                    \
  X(Label39, Label)                    \
  X(Label40, Label)                    \
  X(Label41, Label)                    \
  X(Label42, Label)                    \
  X(Label43, Label)                    \
  X(Label16, Label)                    \
  X(Label18, Label)                    \
  X(Label17, Label)                    \
  X(Label60, Label)                    \
  X(Panel11, Panel)                    \
  X(Panel12, Panel)                    \
  X(Panel7, Panel)                     \
  X(Panel13, Panel)                    \
  X(Panel14, Panel)                    \
  X(Panel15, Panel)                    \
  X(Panel16, Panel)                    \
  X(Panel17, Panel)                    \
  X(Panel18, Panel)                    \
  X(Panel20, Panel)                    \
  X(Panel19, Panel)                    \
  X(Panel25, Panel)                    \
  X(Button16, Button)                  \
  X(Button14, Button)                  \
  X(ProgressBar3, ProgressBar)         \
  X(Edit30, Edit)                      \
  X(PopupMenu2, PopupMenu)             \
  X(C1, MenuItem)                      \
  X(Panel1, Panel)                     \
  X(Panel5, Panel)                     \
  X(Panel6, Panel)                     \
  X(PaintBox1, PaintBox)               \
  X(PaintBox3, PaintBox)               \
  X(Label25, Label)                    \
  X(Label26, Label)                    \
  X(Label27, Label)                    \
  X(Label23, Label)                    \
  X(Label28, Label)                    \
  X(Label22, Label)                    \
  X(Label58, Label)                    \
  X(Image3, Image)                     \
  X(GroupBox3, GroupBox)               \
  X(GroupBox6, GroupBox)               \
  X(Edit16, Edit)                      \
  X(UpDown1, UpDown)                   \
  X(BitBtn2, BitBtn)                   \
  X(Panel8, Panel)                     \
  X(Panel10, Panel)                    \
  X(Panel9, Panel)                     \
  X(Label30, Label)                    \
  X(Label31, Label)                    \
  X(Label32, Label)                    \
  X(Label21, Label)                    \
  X(Label59, Label)                    \
  X(Image1, Image)                     \
  X(PaintBox2, PaintBox)               \
  X(GroupBox7, GroupBox)               \
  X(GroupBox8, GroupBox)               \
  X(RadioButton13, RadioButton)        \
  X(RadioButton14, RadioButton)        \
  X(RadioButton15, RadioButton)        \
  X(RadioButton16, RadioButton)        \
  X(Edit20, Edit)                      \
  X(Edit21, Edit)                      \
  X(GroupBox9, GroupBox)               \
  X(GroupBox10, GroupBox)              \
  X(Label33, Label)                    \
  X(Label34, Label)                    \
  X(Label44, Label)                    \
  X(Label47, Label)                    \
  X(Label57, Label)                    \
  X(RadioButton17, RadioButton)        \
  X(RadioButton18, RadioButton)        \
  X(RadioButton19, RadioButton)        \
  X(RadioButton20, RadioButton)        \
  X(RadioButton21, RadioButton)        \
  X(RadioButton22, RadioButton)        \
  X(RadioButton23, RadioButton)        \
  X(RadioButton24, RadioButton)        \
  X(RadioButton25, RadioButton)        \
  X(RadioButton26, RadioButton)        \
  X(Edit17, Edit)                      \
  X(Edit18, Edit)                      \
  X(ComboBox3, ComboBox)               \
  X(ComboBox4, ComboBox)               \
  X(GroupBox4, GroupBox)               \
  X(GroupBox11, GroupBox)              \
  X(GroupBox5, GroupBox)               \
  X(RadioButton1, RadioButton)         \
  X(RadioButton2, RadioButton)         \
  X(RadioButton3, RadioButton)         \
  X(RadioButton4, RadioButton)         \
  X(RadioButton5, RadioButton)         \
  X(RadioButton6, RadioButton)         \
  X(RadioButton7, RadioButton)         \
  X(RadioButton8, RadioButton)         \
  X(RadioButton9, RadioButton)         \
  X(RadioButton10, RadioButton)        \
  X(RadioButton11, RadioButton)        \
  X(RadioButton12, RadioButton)        \
  X(RadioButton27, RadioButton)        \
  X(RadioButton28, RadioButton)        \
  X(RadioButton29, RadioButton)        \
  X(RadioButton30, RadioButton)        \
  X(Button6, Button)                   \
  X(Button7, Button)                   \
  X(Button4, Button)                   \
  X(Button5, Button)                   \
  X(Button8, Button)                   \
  X(Button9, Button)                   \
  X(Button11, Button)                  \
  X(Button17, Button)                  \
  X(Button10, Button)                  \
  X(ListBox1, ListBox)                 \
  X(Panel21, Panel)                    \
  X(Panel28, Panel)                    \
  X(Label29, Label)                    \
  X(Label49, Label)                    \
  X(Label50, Label)                    \
  X(Label46, Label)                    \
  X(TrackBar1, TrackBar)               \
  X(Edit27, Edit)                      \
  X(Edit32, Edit)                      \
  X(Edit33, Edit)                      \
  X(BitBtn4, BitBtn)                   \
  X(BitBtn3, BitBtn)                   \
  X(ProgressBar2, ProgressBar)         \
  X(Label48, Label)                    \
  X(Label1, Label)                     \
  X(Label2, Label)                     \
  X(Label3, Label)                     \
  X(Label4, Label)                     \
  X(Label5, Label)                     \
  X(ComboBox5, ComboBox)               \
  X(Edit31, Edit)                      \
  X(Edit1, Edit)                       \
  X(Edit2, Edit)                       \
  X(Edit3, Edit)                       \
  X(Edit4, Edit)                       \
  X(Edit5, Edit)                       \
  X(Edit6, Edit)                       \
  X(Edit7, Edit)                       \
  X(Edit8, Edit)                       \
  X(Edit9, Edit)                       \
  X(Edit10, Edit)                      \
  X(Edit11, Edit)                      \
  X(Edit12, Edit)                      \
  X(Edit13, Edit)                      \
  X(Edit14, Edit)                      \
  X(Edit15, Edit)                      \
  X(Memo2, Memo)                       \
  X(Memo1, Memo)                       \
  X(GroupBox1, GroupBox)               \
  X(GroupBox2, GroupBox)               \
  X(Button1, Button)                   \
  X(Button2, Button)                   \
  X(Button3, Button)                   \
  X(CheckBox1, CheckBox)               \
  X(Label51, Label)                    \
  X(Label52, Label)                    \
  X(Label53, Label)                    \
  X(Label54, Label)                    \
  X(Label55, Label)                    \
  X(Label56, Label)                    \
  X(TabControl1, TabControl)           \
  X(Panel22, Panel)                    \
  X(Panel4, Panel)                     \
  X(Panel23, Panel)                    \
  X(Image4, Image)                     \
  X(Image6, Image)                     \
  X(Button18, Button)                  \
  X(Button19, Button)                  \
  X(Button22, Button)                  \
  X(Button20, Button)                  \
  X(Button21, Button)                  \
  X(Button23, Button)                  \
  X(ProgressBar1, ProgressBar)         \
  X(Memo4, Memo)                       \
  X(Panel24, Panel)                    \
  X(Panel26, Panel)                    \
  X(Panel27, Panel)                    \
  X(CheckBox2, CheckBox)               \
  X(ProgressBar4, ProgressBar)         \
  X(Button12, Button)                  \
  X(Button13, Button)                  \
  X(Button15, Button)                  \
  X(BitBtn1, BitBtn)                   \
  X(Edit19, Edit)                      \
  X(Edit22, Edit)                      \
  X(Edit23, Edit)                      \
  X(Edit24, Edit)                      \
  X(Edit25, Edit)                      \
  X(Edit26, Edit)                      \
  X(Edit28, Edit)                      \
  X(Edit29, Edit)                      \
  X(UpDown5, UpDown)                   \
  X(Memo5, Memo)                       \
  X(VolumeViewMenu, PopupMenu)         \
  X(VolumeSavePicture, MenuItem)       \
  X(VolumeFreeze, MenuItem)            \
  X(PitchViewMenu, PopupMenu)          \
  X(PitchSavePicture, MenuItem)        \
  X(PitchFreeze, MenuItem)

// The main window's controls as a plain model. Construction lays out the window's design:
// captions, default texts, visibility, tags, items, sizes and canvases.
class MainWindowControls : public FormModel {
 public:
  // Runs every design step, draws the pictures and lays out the window; once it returns, every
  // control holds its starting state.
  MainWindowControls();

  // The design's client area and the width of the table area beside the page control.
  static constexpr int kClientWidth = 1163;
  // Form1's bounds in designPageControl() use the same 1163 x 443, written as literals.
  static constexpr int kClientHeight = 443;

// Expands each X(name, kind) to a member Control name{*this, "name", ControlKind::kind}, with
// #name giving the string. Members are therefore declared, and constructed, in list order, all
// before the constructor body runs. Adding a control takes one line in the list, whose kind must
// name a ControlKind enumerator; the undef keeps the helper macro local.
#define QUELIN_DECLARE_CONTROL(name, kind) Control name{*this, #name, ControlKind::kind};
  QUELIN_MAIN_WINDOW_CONTROLS(QUELIN_DECLARE_CONTROL)
#undef QUELIN_DECLARE_CONTROL

  // Groups of controls that belong together, named once (control_groups.cpp).
  static constexpr int kVoiceCount = 12;
  // kVoiceCount sizes voiceButtons(), and kAttackCount sizes attackButtons().
  static constexpr int kAttackCount = 4;
  // Sizes DacGroup::modes and the mode caption array in designOutputs().
  static constexpr int kDacModeCount = 5;
  // Bounds the console loop in designMisc(); consoleRow() maps any index past 1 to the last row.
  static constexpr int kConsoleRowCount = 3;

  // The voice buttons 0..11 and the attack levels 0..3, in order.
  std::array<Control*, kVoiceCount> voiceButtons();
  // RadioButton27 through RadioButton30, attack level 0 first.
  std::array<Control*, kAttackCount> attackButtons();

  // One DAC's controls on the Outputs page: the volume DAC (0) or the pitch DAC (1).
  enum class Dac { Volume, Pitch };
  // All members are references into this object, so a DacGroup must not outlive the window; the
  // reference members also make it non-assignable.
  struct DacGroup {
    Control& group;
    Control& modeLabel;
    std::array<Control*, kDacModeCount> modes;  // normal, level, step, triangle, sine
    Control& level;
    Control& frequencyLabel;
    Control& frequencyList;
  };
  // Dac::Volume gives GroupBox9 and its controls; any other value gives GroupBox10 and its
  // controls.
  DacGroup dacGroup(Dac dac);

  // One row of the raw console: the id and the four data edits, and its send button.
  struct ConsoleRow {
    Control& id;
    Control& data1;
    Control& data2;
    Control& data3;
    Control& data4;
    Control& send;
  };
  // Rows 0 and 1 are exact; any other value, including a negative one, gives the third row.
  ConsoleRow consoleRow(int row);

 private:
  // The design, page by page: captions, default texts, visibility, tags, items, canvases.
  void designPageControl();
  void designGeneralInfo();
  void designVolumeInput();
  void designPitchInput();
  void designOutputs();
  void designVoiceManager();
  void designMisc();
  void designTableArea();
  void designStatusStrip();
  void designServiceControls();
  void designLiveViewMenus();
  // Positions and sizes of every control (main_window_layout.cpp).
  void designLayout();
};

}  // namespace quelin
