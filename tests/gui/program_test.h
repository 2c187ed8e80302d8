#pragma once

#include <QObject>

namespace quelin::gui::test {

// quelin-center run as a program: what it does without a display, its screenshot, how it
// ends when it is told to from outside, its measurements of itself and its protocol trace.
class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void answersHelpAndVersionWithoutADisplay_data();
  void answersHelpAndVersionWithoutADisplay();
  void savesTheWholeWindowAtAScaleFactorAndExits();
  void endsNormallyOnTerminationSignals_data();
  void endsNormallyOnTerminationSignals();
  void measuresItselfThenCloses_data();
  void measuresItselfThenCloses();
  void tracesTheFramesOfTheSessionToAFile();
  void refusesATraceFileItCannotCreate();
};

}  // namespace quelin::gui::test
