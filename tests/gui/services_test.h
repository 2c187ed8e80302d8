#pragma once

#include <QObject>

namespace quelin::gui::test {

// The Qt platform services and the program's small helpers: key codes, command line, dialog
// texts, and running work on the main thread.
class ServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void mapsKeysToVirtualKeyCodes_data();
  void mapsKeysToVirtualKeyCodes();
  void parsesTheCommandLine_data();
  void parsesTheCommandLine();
  void parsesThePageToShow();
  void parsesTheTraceFile();
  void convertsDialogAndMessageTexts();
  void runsWorkInlineOnTheMainThread();
  void runsAnotherThreadsWorkOnTheMainThread();
  void closingReleasesAWaitingThread();
};

}  // namespace quelin::gui::test
