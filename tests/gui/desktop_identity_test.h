#pragma once

#include <QObject>

namespace quelin::gui::test {

// The names the program gives the desktop agree with its launcher entry (data/), and its
// window icon is built in at every size the desktop gets.
class DesktopIdentityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void namesMatchTheLauncherEntry_data();
  void namesMatchTheLauncherEntry();
  void windowIconHasEverySize_data();
  void windowIconHasEverySize();
};

}  // namespace quelin::gui::test
