/*
 * Builds the main window, binds each control's event to its TForm1 handler, runs start-up once and
 * shuts down on close. Construction initialises the members in declaration order and wires the
 * handlers through small adapters that capture this. startUp() reads the performance counter
 * frequency and stops the program if it is zero, opens the saved or overridden port, enables
 * input, starts the display thread with three drawing callbacks and puts the instrument into idle.
 * FormCloseQuery() undoes this in turn: it disables input, sends idle, closes the port, keeps a
 * complete serial id and destroys the display thread last.
 */
#include "form/tform1.h"

#include "form/pages/firmware_write.h"
#include "form/pages/voice_page.h"
#include "link/frame_sender.h"
#include "link/port_manager.h"
#include "link/port_selection.h"
#include "protocol/commands.h"

namespace quelin {

namespace {
constexpr const char* kNoPerformanceCounter = "CPU is 4x86 or lower\r\nApplication will be terminated!";
// A complete serial id text has 29 characters, a half-read one 19.
constexpr std::size_t kShortestSavedSerialId = 21;
// Added to PageControl1's width by narrowToPageControl, so a 600-wide page control gives a
// 608-wide window.
constexpr int kWindowFrame = 8;
}  // namespace

// Members start in declaration order, so conversation_ gets an already built state_ and pages_,
// pitchView_ reads Panel10's width from the already constructed base, and displayThread_ stays
// empty until startUp().
TForm1::TForm1(SessionState& state, Platform platform, PortManager& ports)
    : state_(state),
      platform_(platform),
      ports_(ports),
      pitchView_(Panel10.width()),
      voicePage_(std::make_unique<VoicePage>()),
      firmwareWrite_(std::make_unique<FirmwareWrite>()) {
  bindHandlers();
  registerPages();
}

// Defined here, where VoicePage and FirmwareWrite are complete types, as the unique_ptr members
// need for their deleters.
TForm1::~TForm1() = default;

void TForm1::bindHandlers() {
  using Plain = void (TForm1::*)(Control&);
  using Mouse = void (TForm1::*)(Control&, MouseButton, int, int);
  using Key = void (TForm1::*)(Control&, int);
  // Each adapter turns a member-function pointer into a callable that captures this and forwards
  // the sender and any extra arguments to the handler.
  const auto plain = [this](Plain handler) { return [this, handler](Control& sender) { (this->*handler)(sender); }; };
  const auto mouse = [this](Mouse handler) {
    return
        [this, handler](Control& sender, MouseButton button, int x, int y) { (this->*handler)(sender, button, x, y); };
  };
  const auto key = [this](Key handler) {
    return [this, handler](Control& sender, int keyCode) { (this->*handler)(sender, keyCode); };
  };

  PageControl1.onChange = plain(&TForm1::PageControl1Change);
  Button16.onClick = plain(&TForm1::Button16Click);
  Button15.onClick = plain(&TForm1::Button15Click);
  BitBtn1.onClick = plain(&TForm1::BitBtn1Click);

  ComboBox5.onDropDown = plain(&TForm1::ComboBox5DropDown);
  ComboBox5.onChange = plain(&TForm1::ComboBox5Change);
  Button1.onClick = plain(&TForm1::Button1Click);
  Button2.onClick = plain(&TForm1::Button2Click);
  Button3.onClick = plain(&TForm1::Button3Click);

  Button14.onClick = plain(&TForm1::Button14Click);
  // These three panels share one mouse-down handler, which receives the pressed panel as sender.
  for (Control* panel : {&Panel11, &Panel12, &Panel7}) {
    panel->onMouseDown = mouse(&TForm1::Panel11MouseDown);
  }
  C1.onClick = plain(&TForm1::C1Click);
  for (Control* item : {&VolumeSavePicture, &PitchSavePicture}) {
    item->onClick = plain(&TForm1::savePictureClick);
  }
  for (Control* item : {&VolumeFreeze, &PitchFreeze}) {
    item->onClick = plain(&TForm1::freezeClick);
  }

  Edit16.onChange = plain(&TForm1::Edit16hange);
  Edit20.onChange = plain(&TForm1::Edit16hange);
  BitBtn2.onClick = plain(&TForm1::BitBtn2Click);
  Edit25.onChange = plain(&TForm1::Edit25Change);
  Button13.onClick = plain(&TForm1::Button13Click);
  for (Control* button : {&RadioButton13, &RadioButton14, &RadioButton15, &RadioButton16}) {
    button->onClick = plain(&TForm1::RadioButton13Click);
  }

  for (Control* button : dacGroup(Dac::Volume).modes) {
    button->onClick = plain(&TForm1::RadioButton17Click);
  }
  for (Control* button : dacGroup(Dac::Pitch).modes) {
    button->onClick = plain(&TForm1::RadioButton22Click);
  }
  Button12.onClick = plain(&TForm1::Button12Click);

  for (Control* button : voiceButtons()) {
    button->onMouseDown = mouse(&TForm1::RadioButton1MouseDown);
  }
  for (Control* button : attackButtons()) {
    button->onMouseDown = mouse(&TForm1::RadioButton27MouseDown);
  }
  Button4.onClick = plain(&TForm1::Button4Click);
  Button5.onClick = plain(&TForm1::Button5Click);
  Button6.onClick = plain(&TForm1::Button6Click);
  Button7.onClick = plain(&TForm1::Button7Click);
  ListBox1.onClick = plain(&TForm1::ListBox1Click);
  ListBox1.onDblClick = plain(&TForm1::ListBox1DblClick);
  TrackBar1.onChange = plain(&TForm1::TrackBar1Change);
  Edit27.onExit = plain(&TForm1::Edit27Exit);
  Edit27.onKeyDown = key(&TForm1::Edit27KeyDown);
  for (Control* edit : {&Edit32, &Edit33}) {
    edit->onExit = plain(&TForm1::Edit32Exit);
    edit->onKeyDown = key(&TForm1::Edit32KeyDown);
  }
  BitBtn3.onClick = plain(&TForm1::BitBtn3Click);
  BitBtn4.onClick = plain(&TForm1::BitBtn4Click);
  Button8.onClick = plain(&TForm1::Button8Click);
  Button9.onClick = plain(&TForm1::Button9Click);
  Button10.onClick = plain(&TForm1::Button10Click);
  Button11.onClick = plain(&TForm1::Button11Click);
  Button17.onClick = plain(&TForm1::Button17Click);
  CheckBox2.onMouseDown = mouse(&TForm1::CheckBox2MouseDown);

  TabControl1.onChange = plain(&TForm1::TabControl1Change);
  Button18.onClick = plain(&TForm1::Button18Click);
  Button19.onClick = plain(&TForm1::Button19Click);
  Button20.onClick = plain(&TForm1::Button20Click);
  Button21.onClick = plain(&TForm1::Button21Click);
  Button22.onClick = plain(&TForm1::Button22Click);
  Button23.onClick = plain(&TForm1::Button23Click);
}

void TForm1::narrowToPageControl() {
  Form1.setWidth(PageControl1.width() + kWindowFrame);
}

void TForm1::startUp() {
  // 1-3: title, geometry, pictures.
  Form1.setCaption("Quelin Center");
  narrowToPageControl();
  Panel4.setTop(272);
  Panel23.setTop(296);
  ComboBox3.setItemIndex(1);
  ComboBox4.setItemIndex(1);

  // 4-5: the drawing surfaces are the core's own canvases; the counter may be missing.
  state_.perfFrequency = platform_.clock.performanceFrequency();
  // A zero frequency ends start-up here, with no port, display thread or idle command, and
  // startedUp_ stays false.
  if (state_.perfFrequency == 0) {
    showMessage(platform_.ui, kNoPerformanceCounter);
    platform_.ui.terminateApplication();
    return;
  }

  // 6: the volume view starts from the design's delay; General Info is the first page.
  state_.viewDelay = UpDown1.position();
  PageControl1.setItemIndex(0);

  // 7-8: the saved port; a failure leaves no port open but the rest still runs.
  openSavedPort();
  // Input is enabled only after the port attempt, and FormCloseQuery clears it before anything is
  // closed.
  state_.inputEnabled.store(1);

  // 9: the display thread (its event is part of the session record, so it exists first).
  displayThread_ =
      std::make_unique<MyThread1>(state_, platform_.mainThread,
                                  MyThread1::Drawing{[this] { drawPitchRoll(); }, [this] { drawPitchSnapshot(); },
                                                     [this] { showAudioFrequency(); }});

  // 10-11: the serial reader and the MIDI receive buffers come with the open port.
  // 12: put the instrument into its idle mode.
  sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle, cmd::kIdleAnnounce));
  // Reached only when every step above has run.
  startedUp_ = true;
}

void TForm1::openSavedPort() {
  // An override from setStartupPortOverride wins over the settings entry and is not written back
  // here; the three none captions are set before openPortAtStartup, so they stay unless that call
  // replaces them.
  const std::string savedName =
      startupPortOverride_ ? *startupPortOverride_ : platform_.settings.read(kCommunicationPortKey);
  ComboBox5.setText("none");
  Edit31.setText("none");
  Panel26.setCaption(" Port: None");
  openPortAtStartup(*this, savedName);
}

void TForm1::FormCloseQuery() {
  // The display thread may be waiting for the main thread, which joins it below.
  platform_.mainThread.setClosing();
  state_.inputEnabled.store(0);
  // The idle command goes out before closeCurrent, so it is sent while the port is still held.
  sendCommand(state_, cmd::cmdSetMode(cmd::kModeIdle));
  ports_.closeCurrent(state_);
  saveLastSerialId();
  displayThread_.reset();
}

void TForm1::saveLastSerialId() {
  // A 29-character caption passes the test of 21 and is written; a 19-character one leaves the
  // stored id unchanged.
  if (Panel7.caption().size() >= kShortestSavedSerialId) {
    platform_.settings.write(kLastSerialIdKey, Panel7.caption());
  }
}

}  // namespace quelin
