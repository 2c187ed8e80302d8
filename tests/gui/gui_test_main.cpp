// Runs every test class of the Qt view in one application.

#include <QApplication>
#include <QTest>

#include "demo_window_test.h"
#include "desktop_identity_test.h"
#include "gui/design_look.h"
#include "layout_test.h"
#include "measurement_test.h"
#include "parameter_list_test.h"
#include "program_test.h"
#include "services_test.h"
#include "window_test.h"
#include "window_use_test.h"

// Creates one QApplication, applies the design look to it, then runs the test classes one after
// another with QTest::qExec on the same arguments. Each test object exists only inside its own
// block, so it is destroyed before the next class starts. Each qExec result is added into one sum,
// and the program exits 1 if that sum is not zero and 0 when every class passed.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quelin::gui::applyDesignLook(app);
  int failures = 0;
  {
    quelin::gui::test::LayoutTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::ServicesTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::WindowTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::WindowUseTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::ParameterListTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::DemoWindowTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::MeasurementTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::DesktopIdentityTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    quelin::gui::test::ProgramTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
