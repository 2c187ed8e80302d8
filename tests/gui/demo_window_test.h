#pragma once

#include <QObject>

namespace quelin::gui::test {

// The whole program on the offscreen platform, started on the built-in demo instrument with the
// real port layer and the real clock, as `quelin-center --demo` runs.
class DemoWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void generalInfoConnectsAndFillsThePanels();
  void consoleSendShowsTheEchoInTheReceivedList();
  void voiceManagerSliderEditsAParameter();
  void volumeInputDrawsTheSweepsLive();
  void pitchInputDrawsTheSignalAndFrequency();
  void liveViewMenuSavesAndFreezesThePicture();
};

}  // namespace quelin::gui::test
