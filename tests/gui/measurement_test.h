#pragma once

#include <QObject>

namespace quelin::gui::test {

// The technician's measurements of quelin-center: their options, the tick recorder, the summary
// of its intervals and the process's start time.
class MeasurementTest : public QObject {
  Q_OBJECT

 private slots:
  void parsesTheMeasurementOptions_data();
  void parsesTheMeasurementOptions();
  void summarizesIntervals_data();
  void summarizesIntervals();
  void recordsTicksOnlyWhileRecordingAndWithinItsRoom();
  void readsTheStartTimeOfAProcess_data();
  void readsTheStartTimeOfAProcess();
  void knowsHowLongAgoThisProcessStarted();
};

}  // namespace quelin::gui::test
