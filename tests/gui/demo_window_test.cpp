/*
 * Runs the whole program through its Qt window on the built-in demo instrument and checks what the
 * model and the widgets then show. DemoWindow builds the session state, the clock, the in-memory
 * settings, the recording UI, the main-thread runner, a port manager over the demo instrument, the
 * form and its view, then shows the window and starts up. Each test clicks tabs, buttons, menus or
 * a slider through QTest, waits with a timeout for the instrument's answers to reach form captions
 * or the session state, and compares canvas revisions and sampled pixels of the grabbed widgets
 * with the core's canvases.
 */
#include "demo_window_test.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <memory>

#include "demo/demo_port.h"
#include "form/tform1.h"
#include "gui/main_window_view.h"
#include "gui/qt_main_thread_runner.h"
#include "link/demo_port_name.h"
#include "link/port_manager.h"
#include "model/steady_clock.h"
#include "support/fakes.h"

namespace quelin::gui::test {

namespace {

// Upper bound for the QTRY waits on the instrument's answers; those macros return as soon as their
// condition holds, so a quick answer does not cost the full 15 s.
constexpr int kConnectTimeoutMs = 15000;
// Tab indexes in the page control; tests compare them with state.activePage, so they must follow
// the tab order.
constexpr int kVoiceManagerPage = 4;
constexpr int kMiscPage = 5;
constexpr int kVolumePage = 1;
constexpr int kPitchPage = 2;
// Long enough for the live views to draw a good while on the demo instrument.
constexpr int kLiveRunMs = 3000;

// Members are built in declaration order: ports takes clock, form takes state, a Platform made of
// clock, settings, ui and runner, and *ports, and view takes form. Moving a member above one it
// uses would hand an unbuilt object to its constructor.
struct DemoWindow {
  SessionState state;
  SteadyClock clock;
  quelin::testing::MemorySettings settings;
  quelin::testing::RecordingUi ui;
  QtMainThreadRunner runner;
  std::unique_ptr<PortManager> ports = makeSystemPortManager(clock, demoInstrument(clock));
  TForm1 form{state, Platform{clock, settings, ui, runner}, *ports};
  MainWindowView view{form};

  DemoWindow() {
    // After every piece of work the runner does, the view is synced with the form.
    runner.setAfterWork([this] { view.sync(); });
    // Marks the runner as closing before the form's close query runs.
    view.setCloseHandler([this] {
      runner.setClosing();
      form.FormCloseQuery();
    });
    // Set before startUp so that start-up goes to the demo port.
    form.setStartupPortOverride(kDemoPortName);
    view.showCentered();
    view.startTimer();
    form.startUp();
  }

  // Closes the window while form and ports still exist, then marks the runner closing and stops
  // the view's timer before the members are destroyed.
  ~DemoWindow() {
    view.window()->close();
    runner.setClosing();
    view.stopTimer();
  }

  // Any widget that is not a QLabel, or no widget at all, gives an empty string, so such a
  // comparison fails rather than crashes.
  QString shown(const Control& control) const {
    if (auto* label = qobject_cast<QLabel*>(view.widgetFor(control))) {
      return label->text();
    }
    return {};
  }
};

void clickTab(DemoWindow& demo, int page) {
  // qobject_cast gives null if PageControl1's widget is not a QTabWidget; QVERIFY in this void
  // helper returns only from the helper, not from the calling test.
  auto* pages = qobject_cast<QTabWidget*>(demo.view.widgetFor(demo.form.PageControl1));
  QVERIFY(pages != nullptr);
  QTabBar* bar = pages->tabBar();
  // Clicks the centre of the tab's rectangle, as a user would.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

// The window as the screen shows it, into the build's screenshot folder.
void saveWindowPicture(DemoWindow& demo, const QString& name) {
  // mkpath also creates missing parent folders; nothing happens if the folder already exists.
  QDir().mkpath(QStringLiteral(QUELIN_SCREENSHOT_DIR));
  QVERIFY(demo.view.window()->grab().save(QStringLiteral(QUELIN_SCREENSHOT_DIR "/") + name));
}

// What the canvas widget shows is the core's canvas, pixel for pixel.
void expectWidgetShowsCanvas(DemoWindow& demo, const Control& control) {
  QWidget* widget = demo.view.widgetFor(control);
  QVERIFY(widget != nullptr);
  // Converted to RGB32 so that pixel() gives 0xAARRGGBB values in the same form as the canvas.
  const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const Canvas& canvas = *control.canvas();
  QCOMPARE(shown.width(), canvas.width());
  // Samples every 17th row and 13th column instead of every pixel: a 256×256 canvas gives 16 rows
  // × 20 columns = 320 checks.
  for (int y = 0; y < canvas.height(); y += 17) {
    for (int x = 0; x < canvas.width(); x += 13) {
      // OR-ing in 0xFF000000 makes both alphas full, so only the colour channels are compared.
      QCOMPARE(shown.pixel(x, y) | 0xFF000000u, canvas.pixel(x, y) | 0xFF000000u);
    }
  }
}

}  // namespace

void DemoWindowTest::generalInfoConnectsAndFillsThePanels() {
  DemoWindow demo;
  QVERIFY(demo.ui.messages.empty());
  // Panel16 shows "- - -" until the instrument has answered, so leaving it marks the connection.
  QTRY_VERIFY_WITH_TIMEOUT(demo.form.Panel16.caption() != "- - -", kConnectTimeoutMs);
  QCOMPARE(demo.form.Panel24.caption(), std::string(" Connected"));
  QCOMPARE(demo.form.Panel11.caption(), std::string("QUELIN TM-1"));
  QCOMPARE(demo.form.Panel18.caption(), std::string("1.5 (rev.3)"));
  QCOMPARE(demo.form.Panel7.caption().size(), std::size_t{29});
  // What the model holds is what the window shows.
  QCOMPARE(demo.shown(demo.form.Panel11).trimmed(), QStringLiteral("QUELIN TM-1"));
  QCOMPARE(demo.shown(demo.form.Panel24).trimmed(), QStringLiteral("Connected"));
}

void DemoWindowTest::consoleSendShowsTheEchoInTheReceivedList() {
  DemoWindow demo;
  auto* pages = qobject_cast<QTabWidget*>(demo.view.widgetFor(demo.form.PageControl1));
  QVERIFY(pages != nullptr);
  QTabBar* bar = pages->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kMiscPage).center());
  // The session's active page follows the click at once, without waiting.
  QCOMPARE(demo.state.activePage.load(), kMiscPage);
  // Let the answer to the page change's idle-mode command pass first.
  QTest::qWait(200);

  auto* send = qobject_cast<QPushButton*>(demo.view.widgetFor(demo.form.Button1));
  QVERIFY(send != nullptr);
  QTest::mouseClick(send, Qt::LeftButton);
  auto* received = qobject_cast<QPlainTextEdit*>(demo.view.widgetFor(demo.form.Memo1));
  QVERIFY(received != nullptr);
  // The echo comes back asynchronously, so the received list is polled until it holds that line.
  QTRY_VERIFY_WITH_TIMEOUT(received->toPlainText().contains(QStringLiteral("0 0 111 65313 333")), kConnectTimeoutMs);
}

void DemoWindowTest::volumeInputDrawsTheSweepsLive() {
  DemoWindow demo;
  clickTab(demo, kVolumePage);
  QCOMPARE(demo.state.activePage.load(), kVolumePage);
  QTRY_VERIFY_WITH_TIMEOUT(demo.form.Panel5.caption() != "- - -", kConnectTimeoutMs);
  // The revision is taken once data has arrived; a different revision after the wait shows the
  // canvas was drawn on again meanwhile.
  const std::uint64_t drawn = demo.form.PaintBox1.canvas()->revision();
  QTest::qWait(kLiveRunMs);
  QVERIFY(demo.form.PaintBox1.canvas()->revision() != drawn);  // still drawing
  QCOMPARE(demo.form.Panel24.caption(), std::string(" Connected"));
  QVERIFY(demo.form.GroupBox6.visible());
  // Synced just before the pixel comparison so that the widget shows the canvas as it is now.
  demo.view.sync();
  expectWidgetShowsCanvas(demo, demo.form.PaintBox1);
  saveWindowPicture(demo, QStringLiteral("live-volume.png"));
}

void DemoWindowTest::pitchInputDrawsTheSignalAndFrequency() {
  DemoWindow demo;
  clickTab(demo, kPitchPage);
  // A caption ending in " Hz" means a frequency reading has reached the panel.
  QTRY_VERIFY_WITH_TIMEOUT(demo.form.Panel9.caption().ends_with(" Hz"), kConnectTimeoutMs);
  QTest::qWait(kLiveRunMs);
  QCOMPARE(demo.form.Panel24.caption(), std::string(" Connected"));
  demo.view.sync();
  expectWidgetShowsCanvas(demo, demo.form.Panel10);
  saveWindowPicture(demo, QStringLiteral("live-pitch.png"));
  // A faster horizontal scale: the instrument answers with snapshots, which are drawn too.
  QTest::mouseClick(demo.view.widgetFor(demo.form.RadioButton15), Qt::LeftButton);
  QCOMPARE(demo.form.GroupBox8.tag(), 2);
  // The stream mode changes only once the instrument answers the new scale, hence the polling.
  QTRY_VERIFY_WITH_TIMEOUT(demo.state.streamMode.load() == kPitchSnapshots, kConnectTimeoutMs);
  QTest::qWait(kLiveRunMs / 3);
  QCOMPARE(demo.form.Panel24.caption(), std::string(" Connected"));
  saveWindowPicture(demo, QStringLiteral("live-pitch-snapshots.png"));
}

// A right click on the volume view offers "Save picture..." and "Freeze". Frozen, the picture
// stands still while the page stays connected; saved, the file holds the picture shown.
void DemoWindowTest::liveViewMenuSavesAndFreezesThePicture() {
  DemoWindow demo;
  clickTab(demo, kVolumePage);
  QTRY_VERIFY_WITH_TIMEOUT(demo.form.Panel5.caption() != "- - -", kConnectTimeoutMs);
  QWidget* view = demo.view.widgetFor(demo.form.PaintBox1);
  QVERIFY(view != nullptr);

  // Right click at (20, 20), inside the view, opens the context menu; findChild returns the first
  // QMenu under the window, and QTRY waits for it to show.
  QTest::mouseClick(view, Qt::RightButton, {}, QPoint(20, 20));
  auto* menu = demo.view.window()->findChild<QMenu*>();
  QVERIFY(menu != nullptr);
  QTRY_VERIFY(menu->isVisible());
  QStringList items;
  for (QAction* action : menu->actions()) {
    items << action->text();
  }
  // The order is checked because the next step triggers the action at index 1, "Freeze".
  QCOMPARE(items, (QStringList{QStringLiteral("Save picture..."), QStringLiteral("Freeze")}));
  // The menu is hidden by hand so it does not stay open over the rest of the test.
  menu->actions().at(1)->trigger();
  menu->hide();
  QVERIFY(demo.form.VolumeFreeze.checked());

  // The revision is unchanged after a third of the live run, so nothing was drawn while frozen.
  const std::uint64_t frozen = demo.form.PaintBox1.canvas()->revision();
  QTest::qWait(kLiveRunMs / 3);
  QCOMPARE(demo.form.PaintBox1.canvas()->revision(), frozen);
  QCOMPARE(demo.form.Panel24.caption(), std::string(" Connected"));

  // Removed first so that a file left by an earlier run cannot pass for the new picture.
  const QString file = QDir::temp().filePath(QStringLiteral("quelin-volume-view-test.png"));
  QFile::remove(file);
  // The path the recording UI returns when the program asks where to save the picture.
  demo.ui.nextPath = file.toStdString();
  demo.form.VolumeSavePicture.userClick();
  QImage saved(file);
  // The saved file has the canvas's 256×256 size, and one sampled pixel matches it with the alpha
  // ignored.
  QCOMPARE(saved.size(), QSize(256, 256));
  const Canvas& canvas = *demo.form.PaintBox1.canvas();
  QCOMPARE(saved.pixel(128, 200) | 0xFF000000u, canvas.pixel(128, 200) | 0xFF000000u);
  QFile::remove(file);
}

}  // namespace quelin::gui::test

namespace quelin::gui::test {

// On the Voice Manager page the demo instrument's voice 0 is listed; choosing "DFactor" puts its
// range on the slider, and moving the slider changes the instrument's value, which the list then
// shows.
void DemoWindowTest::voiceManagerSliderEditsAParameter() {
  // Start-up fills the voice list only after the instrument answers, so rows are polled for, not
  // read at once.
  DemoWindow demo;
  TForm1& form = demo.form;
  auto* pages = qobject_cast<QTabWidget*>(demo.view.widgetFor(form.PageControl1));
  QVERIFY(pages != nullptr);
  QTabBar* bar = pages->tabBar();
  QTRY_COMPARE(pages->currentIndex(), 0);  // start-up shows General Info
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kVoiceManagerPage).center());
  QCOMPARE(demo.state.activePage.load(), kVoiceManagerPage);

  auto* list = qobject_cast<QListWidget*>(demo.view.widgetFor(form.ListBox1));
  QVERIFY(list != nullptr);
  constexpr int kDFactorRow = 2;
  // While the list has fewer than three rows this yields an empty string, so the startsWith check
  // just fails and is retried instead of using a null item.
  const auto dFactorRow = [list] { return list->count() > kDFactorRow ? list->item(kDFactorRow)->text() : QString(); };
  QTRY_VERIFY_WITH_TIMEOUT(dFactorRow().startsWith("DFactor\t= "), kConnectTimeoutMs);
  // Clicks the centre of the row's rectangle inside the viewport, where the list takes its mouse
  // input, to select DFactor.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(kDFactorRow)).center());
  QCOMPARE(form.Label29.caption(), std::string("DFactor"));
  auto* slider = qobject_cast<QSlider*>(demo.view.widgetFor(form.TrackBar1));
  QVERIFY(slider != nullptr);
  // The slider shows only after a parameter is chosen, and only then is its range checked.
  QTRY_VERIFY(slider->isVisible());
  QCOMPARE(slider->minimum(), 0);
  QCOMPARE(slider->maximum(), 256);

  // The top of the slider is the highest value: position p stands for 0 + 256 - p.
  slider->setValue(256 - 200);
  // The panel follows setValue at once, while the list row changes only after the instrument
  // answers, hence the timed compare below.
  QCOMPARE(form.Panel28.caption(), std::string("200"));
  QTRY_COMPARE_WITH_TIMEOUT(dFactorRow(), QStringLiteral("DFactor\t= 200"), kConnectTimeoutMs);
  QVERIFY(form.BitBtn4.enabled());
}

}  // namespace quelin::gui::test
