#pragma once

#include <QObject>

namespace quelin::gui::test {

// The Voice Manager's parameter list as the view draws it.
class ParameterListTest : public QObject {
  Q_OBJECT

 private slots:
  void equalsSignsOfParameterRowsLineUp();
};

}  // namespace quelin::gui::test
