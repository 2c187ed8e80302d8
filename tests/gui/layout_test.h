#pragma once

#include <QObject>

namespace quelin::gui::test {

// The window's design as a model: where the controls lie and the pictures drawn into them.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsLieInsideTheirParents();
  void siblingsDoNotOverlap();
  void keepsTheDesignSizes();
  void voicesAndAttacksRiseDiagonally();
  void schematicValuesLieInTheirBoxes();
  void tableAreaAndServiceControlsStayOutOfSight();
  void schematicIsDrawnOnTheWindowColour();
  void tuningScaleMarksTheCentreAndTheEnd();
  void warningIconIsYellowWithAMark();
  void pixelFontDrawsDigitsAndSigns();
};

}  // namespace quelin::gui::test
