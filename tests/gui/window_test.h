#pragma once

#include <QObject>
#include <memory>

namespace quelin::gui::test {

struct WindowHarness;

// The main window on the offscreen platform: its widgets, the way user actions reach the model
// and the way model changes reach the widgets.
class WindowTest : public QObject {
  Q_OBJECT

 public:
  WindowTest();
  ~WindowTest() override;

 private slots:
  void init();
  void cleanup();

  void showsTheSixPagesInOrder();
  void showsTheDesignCaptionsBeforeStartUp();
  void startUpNarrowsTheWindowToThePageControl();
  void pagesHoldTheDesignArea();
  void typingIntoAnEditReachesTheModel();
  void choosingAnOutputModeShowsTheLevelEdit();
  void everyPageIsReachedThroughItsTab_data();
  void everyPageIsReachedThroughItsTab();
  void savesAPictureOfEveryPage();
  void modelChangesReachTheWidgetsAtSync();
  void mirroringRunsNoHandler();
  void upDownArrowsStepTheModel();
  void rightClickOnAnIdentityPanelOffersCopy();
  void dropDownIsFilledBeforeItOpens();
  void keysReachHandlersAsVirtualKeyCodes();
  void listBoxPressesChooseRows();
  void canvasDrawingIsRepainted();
  void timerTicksTheWindowWhileEnabled();
  void captionsFitTheirControls();
  void closingRunsTheCloseHandler();
  void closingDoesNotWaitForABlockedDisplayThread();

 private:
  std::unique_ptr<WindowHarness> window_;
};

}  // namespace quelin::gui::test
