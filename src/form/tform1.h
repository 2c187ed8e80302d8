#pragma once

#include <memory>
#include <optional>
#include <string>

#include "form/main_window_controls.h"
#include "link/display_thread.h"
#include "link/session_state.h"
#include "model/platform.h"
#include "monitor/pitch_view.h"
#include "session/conversation.h"
#include "session/page_registry.h"

namespace quelin {

class PortManager;
struct VoicePage;
struct FirmwareWrite;

// The host services the main window works with.
struct Platform {
  Clock& clock;
  SettingsStore& settings;
  UserInterface& ui;
  MainThreadRunner& mainThread;
};

// The main window: its controls (inherited, by name) and every handler. The handlers are
// spread over files by page; the behaviour of each lives in small helpers of its subsystem.
// Construction lays out the design and binds the handlers; startUp() then runs the start-up
// sequence once the host has built its view, so that start-up messages appear over it.
class TForm1 : public MainWindowControls {
 public:
  TForm1(SessionState& state, Platform platform, PortManager& ports);
  ~TForm1();

  SessionState& state() { return state_; }
  Platform& platform() { return platform_; }
  PortManager& ports() { return ports_; }
  MyThread1* displayThread() { return displayThread_.get(); }
  // The pitch input view: main thread only, like every control.
  monitor::PitchView& pitchView() { return pitchView_; }
  session::Conversation& conversation() { return conversation_; }
  // The Voice Manager's conversation state and the voice and configuration in transit.
  VoicePage& voicePage() { return *voicePage_; }
  // The firmware image being written and the write's place in it (General Info page).
  FirmwareWrite& firmwareWrite() { return *firmwareWrite_; }

  // Start-up and close. A port override (command line) is opened at start-up instead of the
  // saved port, and is not saved.
  void setStartupPortOverride(std::string portName) { startupPortOverride_ = std::move(portName); }
  void startUp();
  void FormCloseQuery();
  bool startedUp() const { return startedUp_; }

  // The 10 ms tick.
  void Timer1Timer(Control& sender);
  void tick() { Timer1Timer(Timer1); }

  // Session controller.
  void PageControl1Change(Control& sender);
  void Button16Click(Control& sender);
  void Button15Click(Control& sender);
  void BitBtn1Click(Control& sender);

  // Ports and the raw console (Misc page).
  void ComboBox5DropDown(Control& sender);
  void ComboBox5Change(Control& sender);
  void Button1Click(Control& sender);
  void Button2Click(Control& sender);
  void Button3Click(Control& sender);

  // General Info.
  void Button14Click(Control& sender);
  void Panel11MouseDown(Control& sender, MouseButton button, int x, int y);
  void C1Click(Control& sender);

  // Volume and pitch input views.
  void Edit16hange(Control& sender);
  void BitBtn2Click(Control& sender);
  void Edit25Change(Control& sender);
  void Button13Click(Control& sender);
  void RadioButton13Click(Control& sender);

  // Outputs.
  void RadioButton17Click(Control& sender);
  void RadioButton22Click(Control& sender);
  void Button12Click(Control& sender);

  // Voice Manager.
  void RadioButton1MouseDown(Control& sender, MouseButton button, int x, int y);
  void RadioButton27MouseDown(Control& sender, MouseButton button, int x, int y);
  void Button4Click(Control& sender);
  void Button5Click(Control& sender);
  void Button6Click(Control& sender);
  void Button7Click(Control& sender);
  void ListBox1Click(Control& sender);
  void ListBox1DblClick(Control& sender);
  void TrackBar1Change(Control& sender);
  void Edit27Exit(Control& sender);
  void Edit27KeyDown(Control& sender, int key);
  void Edit32Exit(Control& sender);
  void Edit32KeyDown(Control& sender, int key);
  void BitBtn3Click(Control& sender);
  void BitBtn4Click(Control& sender);
  void Button8Click(Control& sender);
  void Button9Click(Control& sender);
  void Button10Click(Control& sender);
  void Button11Click(Control& sender);
  void Button17Click(Control& sender);
  void CheckBox2MouseDown(Control& sender, MouseButton button, int x, int y);

  // Table editor area.
  void TabControl1Change(Control& sender);
  void Button18Click(Control& sender);
  void Button19Click(Control& sender);
  void Button20Click(Control& sender);
  void Button21Click(Control& sender);
  void Button22Click(Control& sender);
  void Button23Click(Control& sender);

  // Drawing run by the display thread on the main thread.
  void drawPitchRoll();
  void drawPitchSnapshot();
  void showAudioFrequency();

  // The window's width: the page control alone, or with the table area beside it.
  void narrowToPageControl();
  void widenForTableArea();

  // The received-frame list of the Misc page: one mailbox frame per tick into Memo1.
  void showConsoleFrame();

  // Pieces of the pages that the session controller runs.
  void drawVolumeView();

  // The live views' pop-up menus (live_views.cpp): "Save picture..." writes the picture the view
  // shows as a PNG file; "Freeze" stops redrawing the view while the stream and the keep-alive go
  // on. A view is live again whenever its page is entered.
  void savePictureClick(Control& sender);
  void freezeClick(Control& sender);
  bool volumeViewFrozen() const { return VolumeFreeze.checked(); }
  bool pitchViewFrozen() const { return PitchFreeze.checked(); }
  // The picture a live view shows: the volume sweeps, or the pitch view as its panel shows it.
  const Canvas& volumePicture() const { return *PaintBox1.canvas(); }
  const Canvas& pitchPicture() const { return *Panel10.canvas(); }
  void blankVolumeView();
  void resetVoiceManagerOnSilence();
  // The write-error notice over the General Info page (firmware).
  void showTransferError(const std::string& firstLine, const std::string& secondLine);

 private:
  void bindHandlers();
  void registerPages();
  void openSavedPort();
  void saveLastSerialId();

  SessionState& state_;
  Platform platform_;
  PortManager& ports_;
  session::PageRegistry pages_;
  session::Conversation conversation_{state_, pages_};
  monitor::PitchView pitchView_;
  std::unique_ptr<MyThread1> displayThread_;
  std::unique_ptr<VoicePage> voicePage_;
  std::unique_ptr<FirmwareWrite> firmwareWrite_;
  bool startedUp_ = false;
  std::optional<std::string> startupPortOverride_;
};

}  // namespace quelin
