#pragma once

#include <QObject>
#include <memory>

namespace quelin::gui::test {

struct WindowHarness;

// The window as a user meets it: the instrument's texts, the memos, the status strip, the port
// list, the service controls and the signals that end the program.
class WindowUseTest : public QObject {
  Q_OBJECT

 public:
  WindowUseTest();
  ~WindowUseTest() override;

 private slots:
  void init();
  void cleanup();

  void showsTheInstrumentsWindows1252Text_data();
  void showsTheInstrumentsWindows1252Text();
  void typedTextReachesTheCoreAsWindows1252();
  void memosFollowTheirNewestLine_data();
  void memosFollowTheirNewestLine();
  void statusTextsFitTheirPanels_data();
  void statusTextsFitTheirPanels();
  void aClickAnywhereOnThePortListOpensIt();
  void serviceControlsStayOutOfReach();
  void serviceModeGrowsTheWindowToShowThem();
  void terminationSignalsCloseTheWindow_data();
  void terminationSignalsCloseTheWindow();

 private:
  std::unique_ptr<WindowHarness> window_;
};

}  // namespace quelin::gui::test
