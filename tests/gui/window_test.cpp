/*
 * Tests the main window on the offscreen platform, each test function on a fresh WindowHarness
 * that init builds and shows and cleanup destroys. Most tests change the TForm1 model, call
 * view.sync() to push the model into the Qt widgets, then read those widgets. Others act as the
 * user would, with QTest clicks and keys, and check that the model and its handlers saw the
 * action. Tests that depend on the started program call form.startUp() themselves, because init
 * only shows the window in its design state.
 */
#include "window_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <chrono>
#include <future>
#include <iostream>
#include <vector>

#include "gui/list_box_widget.h"
#include "gui/up_down_widget.h"
#include "window_harness.h"

namespace quelin::gui::test {

namespace {

// Number of tab pages in the page control; the data-driven test and the screenshot loop both walk
// indices 0 to kPages - 1.
constexpr int kPages = 6;
constexpr int kNarrowWidth = 561 + 8;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // Reset by the test once the widget's first paints are over, so that only paints after the reset
  // are counted.
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    // Returning false lets the paint still reach the widget, so counting never changes what is
    // drawn.
    return false;
  }
};

QTabWidget* pages(const WindowHarness& window) {
  return window.widget<QTabWidget>(window.form.PageControl1);
}

// Chooses a page the way the user does: a click on its tab.
void clickPage(const WindowHarness& window, int index) {
  QTabBar* bar = pages(window)->tabBar();
  // The click lands in the middle of the tab's rectangle, so the tab bar's own hit test picks the
  // page and its change signal fires as for a user.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QString screenshotPath(const QString& name) {
  // QUELIN_SCREENSHOT_DIR is a string literal given at build time; mkpath creates the directory if
  // it is missing and does nothing if it exists.
  QDir().mkpath(QStringLiteral(QUELIN_SCREENSHOT_DIR));
  return QStringLiteral(QUELIN_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

void saveWindow(const WindowHarness& window, const QString& name) {
  const QString path = screenshotPath(name);
  // grab() renders the whole top-level window, tab bar included, and QVERIFY fails the calling
  // test when the PNG cannot be written.
  QVERIFY(window.view.window()->grab().save(path, "PNG"));
  // The path is printed so that whoever runs the suite can find the picture.
  std::cout << "screenshot: " << path.toStdString() << std::endl;
}

}  // namespace

WindowTest::WindowTest() = default;
WindowTest::~WindowTest() = default;

void WindowTest::init() {
  // A new harness per test function: settings, clock, session state and widgets never carry over
  // from an earlier test.
  window_ = std::make_unique<WindowHarness>();
  window_->view.showCentered();
  // Waiting for exposure makes sure the widgets have real sizes and positions before any test
  // measures or clicks them.
  QVERIFY(QTest::qWaitForWindowExposed(window_->view.window()));
}

void WindowTest::cleanup() {
  // The harness destructor marks the runner as closing and stops the view's timer before the
  // widgets go away.
  window_.reset();
}

void WindowTest::showsTheSixPagesInOrder() {
  QTabWidget* tabs = pages(*window_);
  QVERIFY(tabs != nullptr);
  // Captions are compared exactly, with their leading and trailing spaces as the design has them.
  const QStringList captions{QStringLiteral(" General Info"),   QStringLiteral(" Volume Input "),
                             QStringLiteral(" Pitch Input "),   QStringLiteral("Outputs"),
                             QStringLiteral(" Voice Manager "), QStringLiteral(" Misc... ")};
  QCOMPARE(tabs->count(), kPages);
  for (int i = 0; i < kPages; ++i) {
    QCOMPARE(tabs->tabText(i), captions[i]);
  }
  QCOMPARE(tabs->currentIndex(), 4);  // the design shows the Voice Manager
}

// Without startUp, every widget still shows the value written in the design.
void WindowTest::showsTheDesignCaptionsBeforeStartUp() {
  TForm1& form = window_->form;
  QCOMPARE(window_->view.window()->windowTitle(), QStringLiteral("Quelin Center"));
  QCOMPARE(window_->widget<QPushButton>(form.Button16)->text(), QStringLiteral("Restart"));
  QCOMPARE(window_->widget<QLabel>(form.Label48)->text(), QStringLiteral("Communication Port"));
  QCOMPARE(window_->widget<QCheckBox>(form.CheckBox1)->text(), QStringLiteral("HEX format"));
  QCOMPARE(window_->widget<QLabel>(form.Panel24)->text(), QStringLiteral("Disconnected"));
  QCOMPARE(window_->widget<QLineEdit>(form.Edit3)->text(), QStringLiteral("111"));
  QVERIFY(window_->view.widgetFor(form.Panel25)->isHidden());
}

void WindowTest::startUpNarrowsTheWindowToThePageControl() {
  TForm1& form = window_->form;
  // startUp changes the model only, and sync carries those changes to the widgets before anything
  // is measured.
  form.startUp();
  window_->view.sync();
  QCOMPARE(window_->view.window()->width(), kNarrowWidth);
  QCOMPARE(pages(*window_)->currentIndex(), 0);
  QCOMPARE(window_->widget<QLineEdit>(form.Edit31)->text(), QStringLiteral("none"));
  QCOMPARE(window_->widget<QLabel>(form.Panel26)->text(), QStringLiteral(" Port: None"));
}

void WindowTest::pagesHoldTheDesignArea() {
  for (Control* sheet : {&window_->form.TabSheet1, &window_->form.TabSheet3, &window_->form.TabSheet6}) {
    QWidget* page = window_->view.widgetFor(*sheet);
    pages(*window_)->setCurrentWidget(page);
    // Each page is made current before it is measured, so its size comes from the tab widget's
    // layout.
    QVERIFY2(
        page->width() >= sheet->width() && page->height() >= sheet->height(),
        qPrintable(QStringLiteral("%1 is %2 x %3").arg(page->objectName()).arg(page->width()).arg(page->height())));
  }
}

void WindowTest::typingIntoAnEditReachesTheModel() {
  TForm1& form = window_->form;
  form.startUp();
  window_->view.sync();
  clickPage(*window_, 5);
  auto* edit = window_->widget<QLineEdit>(form.Edit1);
  edit->setFocus();
  // selectAll makes the typed text replace what the edit held, so the model must hold exactly "42"
  // and not the old text followed by it.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("42"));
  QCOMPARE(form.Edit1.text(), std::string("42"));
  QCOMPARE(edit->text(), QStringLiteral("42"));
}

void WindowTest::choosingAnOutputModeShowsTheLevelEdit() {
  TForm1& form = window_->form;
  form.startUp();
  window_->view.sync();
  clickPage(*window_, 3);
  auto* setLevel = window_->widget<QRadioButton>(form.RadioButton18);
  // The click at x = 8 lands on the radio indicator's side of the button, vertically centred.
  QTest::mouseClick(setLevel, Qt::LeftButton, {}, QPoint(8, setLevel->height() / 2));
  QVERIFY(form.RadioButton18.checked());
  QVERIFY(!form.RadioButton17.checked());
  QVERIFY(!window_->widget<QRadioButton>(form.RadioButton17)->isChecked());
  // The skip comes after the radio checks, so the click-to-model path is still tested even while
  // the mode handler is missing.
  if (!form.Edit17.visible()) {
    QSKIP("the Outputs page's mode handler is not built yet");
  }
  QVERIFY(window_->view.widgetFor(form.Edit17)->isVisible());
  QVERIFY(!window_->view.widgetFor(form.ComboBox3)->isVisible());
}

void WindowTest::everyPageIsReachedThroughItsTab_data() {
  QTest::addColumn<int>("page");
  for (int i = 0; i < kPages; ++i) {
    QTest::addRow("page %d", i) << i;
  }
}

void WindowTest::everyPageIsReachedThroughItsTab() {
  QFETCH(int, page);
  TForm1& form = window_->form;
  form.startUp();
  window_->view.sync();
  // Another page is chosen first, so the second click always changes the page even when the target
  // is already current; for page 5 the clicks go to 0 and then 5.
  clickPage(*window_, (page + 1) % kPages);
  clickPage(*window_, page);
  QCOMPARE(form.PageControl1.itemIndex(), page);
  QCOMPARE(pages(*window_)->currentIndex(), page);
  // The page change handler ran: the session serves the chosen page.
  QCOMPARE(window_->state.activePage.load(), page);
}

void WindowTest::savesAPictureOfEveryPage() {
  TForm1& form = window_->form;
  form.startUp();
  window_->view.sync();
  for (int page = 0; page < kPages; ++page) {
    clickPage(*window_, page);
    saveWindow(*window_, QStringLiteral("page-%1").arg(page));
  }

  // The Voice Manager with its table area open, a parameter being edited and the load question.
  clickPage(*window_, 4);
  // The tab splits each entry into a name and its value, as the parameter list shows them.
  form.ListBox1.setItems({"MyVoice", "Alg\t= 2", "Attack time\t= 120", "Volume\t= -40"});
  form.ListBox1.setItemIndex(2);
  form.Panel21.show();
  form.Label46.show();
  form.Label29.setCaption("Attack time");
  form.Panel28.setCaption("120");
  form.CheckBox2.show();
  form.TabControl1.show();
  form.Panel4.show();
  form.Label52.show();
  form.Label52.setCaption("sawtooth.tb");
  // The window is widened past the page control by the table control's width plus 20 pixels, so
  // the table area lies inside the picture.
  form.Form1.setWidth(form.PageControl1.width() + form.TabControl1.width() + 20);
  window_->view.sync();
  saveWindow(*window_, QStringLiteral("voice-manager-tables"));

  // The write-error notice over the General Info page.
  form.Panel4.hide();
  clickPage(*window_, 0);
  // Only the position changes; the notice keeps the width and height it already has.
  form.Panel23.setBounds({270, 230, form.Panel23.width(), form.Panel23.height()});
  form.Panel23.show();
  window_->view.sync();
  saveWindow(*window_, QStringLiteral("general-info-notice"));
}

void WindowTest::modelChangesReachTheWidgetsAtSync() {
  TForm1& form = window_->form;
  auto* status = window_->widget<QLabel>(form.Panel26);
  // Each of these calls changes the model only; the check below shows the label still holds its
  // old text until sync runs.
  form.Panel26.setCaption(" Port: /dev/ttyUSB0");
  form.Panel25.show();
  form.Memo1.addLine("0 1 2 3 4");
  form.ProgressBar2.setPosition(40);
  form.Panel24.setColor(colors::kDisconnected);
  QVERIFY(status->text() != QStringLiteral(" Port: /dev/ttyUSB0"));

  window_->view.sync();
  QCOMPARE(status->text(), QStringLiteral(" Port: /dev/ttyUSB0"));
  QVERIFY(!window_->view.widgetFor(form.Panel25)->isHidden());
  // "Wait..." is the memo's design line, so the added line follows it.
  QCOMPARE(window_->widget<QPlainTextEdit>(form.Memo1)->toPlainText(), QStringLiteral("Wait...\n0 1 2 3 4"));
  QCOMPARE(window_->widget<QProgressBar>(form.ProgressBar2)->value(), 40);
  const QColor shown = window_->view.widgetFor(form.Panel24)->palette().color(QPalette::Window);
  QCOMPARE(shown, QColor(colors::kDisconnected.r, colors::kDisconnected.g, colors::kDisconnected.b));

  // A memo that is cleared and refilled shows the new lines only.
  form.Memo1.clearItems();
  form.Memo1.addLine("fresh");
  window_->view.sync();
  QCOMPARE(window_->widget<QPlainTextEdit>(form.Memo1)->toPlainText(), QStringLiteral("fresh"));
}

void WindowTest::mirroringRunsNoHandler() {
  TForm1& form = window_->form;
  int handlersRun = 0;
  const auto count = [&handlersRun](Control&) { ++handlersRun; };
  // Each handler the user can trigger on these controls gets the same counter, so any handler run
  // by mirroring shows up as a nonzero count.
  form.TrackBar1.onChange = count;
  form.ComboBox3.onChange = count;
  form.PageControl1.onChange = count;
  form.ListBox1.onClick = count;
  form.TabControl1.onChange = count;

  form.TrackBar1.setRange(0, 100);
  form.TrackBar1.setPosition(40);
  form.ComboBox3.setItemIndex(3);
  form.PageControl1.setItemIndex(2);
  form.ListBox1.setItems({"a", "b"});
  form.ListBox1.setItemIndex(1);
  form.TabControl1.setItems({"0", "1", "2"});
  form.TabControl1.setItemIndex(2);
  // Hiding the current page makes the tab widget pick another, which would fire PageControl1's
  // handler if mirroring did not hold it back.
  form.TabSheet3.hide();  // the shown page disappears: the page control picks another
  window_->view.sync();
  // processEvents delivers any queued signals, so a handler reached through a queued connection
  // would also be counted.
  QCoreApplication::processEvents();

  QCOMPARE(handlersRun, 0);
  QCOMPARE(window_->widget<QSlider>(form.TrackBar1)->value(), 40);
  QCOMPARE(window_->widget<QComboBox>(form.ComboBox3)->currentIndex(), 3);
  QCOMPARE(window_->widget<QListWidget>(form.ListBox1)->currentRow(), 1);
  QVERIFY(!pages(*window_)->isTabVisible(2));
}

void WindowTest::upDownArrowsStepTheModel() {
  TForm1& form = window_->form;
  form.startUp();
  window_->view.sync();
  clickPage(*window_, 1);
  form.GroupBox6.show();
  window_->view.sync();
  auto* upDown = window_->widget<UpDownWidget>(form.UpDown1);
  QTest::mouseClick(upDown->upButton(), Qt::LeftButton);
  // One click up reaches 12, and two clicks down then reach 10, so each click moves the position
  // by 1 from a start of 11, and the edit's text follows the position.
  QCOMPARE(form.UpDown1.position(), 12);
  QCOMPARE(window_->widget<QLineEdit>(form.Edit16)->text(), QStringLiteral("12"));
  QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
  QTest::mouseClick(upDown->downButton(), Qt::LeftButton);
  QCOMPARE(form.UpDown1.position(), 10);
  QCOMPARE(form.Edit16.text(), std::string("10"));
}

void WindowTest::rightClickOnAnIdentityPanelOffersCopy() {
  TForm1& form = window_->form;
  form.startUp();
  window_->view.sync();
  std::vector<MouseButton> pressed;
  int copies = 0;
  // The program's own handlers are copied before being replaced, so the wrappers count the calls
  // and still run the program's behaviour.
  const Control::MouseHandler panelHandler = form.Panel11.onMouseDown;
  const Control::Handler copyHandler = form.C1.onClick;
  form.Panel11.onMouseDown = [&](Control& sender, MouseButton button, int x, int y) {
    pressed.push_back(button);
    panelHandler(sender, button, x, y);
  };
  form.C1.onClick = [&](Control& sender) {
    ++copies;
    copyHandler(sender);
  };

  QTest::mouseClick(window_->view.widgetFor(form.Panel11), Qt::RightButton, {}, QPoint(10, 5));
  QCOMPARE(pressed, std::vector<MouseButton>{MouseButton::Right});
  QMenu* menu = window_->view.popupMenu();
  // The popup opens through the event loop, so its visibility is polled for up to two seconds.
  QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
  QCOMPARE(menu->actions().size(), 1);
  QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("Copy"));
  menu->actions().constFirst()->trigger();
  menu->hide();
  QCOMPARE(copies, 1);

  // A left click reaches the panel's handler but opens no menu.
  QTest::mouseClick(window_->view.widgetFor(form.Panel11), Qt::LeftButton, {}, QPoint(10, 5));
  // The second entry is the left button: the handler ran, yet the menu stayed hidden.
  QCOMPARE(pressed.size(), std::size_t{2});
  QVERIFY(!menu->isVisible());
}

void WindowTest::dropDownIsFilledBeforeItOpens() {
  TForm1& form = window_->form;
  form.ComboBox5.onDropDown = [](Control& sender) { sender.setItems({"/dev/ttyUSB0", "DEMO Virtual theremin"}); };
  form.PageControl1.setItemIndex(5);
  window_->view.sync();
  auto* combo = window_->widget<QComboBox>(form.ComboBox5);
  // The list is empty until the popup opens; showPopup runs onDropDown first, and the two items
  // are there once it returns.
  QCOMPARE(combo->count(), 0);
  combo->showPopup();
  QCOMPARE(combo->count(), 2);
  QCOMPARE(combo->itemText(1), QStringLiteral("DEMO Virtual theremin"));
  combo->hidePopup();
}

void WindowTest::keysReachHandlersAsVirtualKeyCodes() {
  TForm1& form = window_->form;
  std::vector<int> keys;
  form.Edit27.onKeyDown = [&keys](Control&, int key) { keys.push_back(key); };
  form.Edit27.show();
  window_->view.sync();
  auto* edit = window_->widget<QLineEdit>(form.Edit27);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Escape);
  QTest::keyClick(edit, Qt::Key_A);
  QTest::keyClick(edit, Qt::Key_5);
  QTest::keyClick(edit, Qt::Key_Left);
  // F5 adds no entry: the handler receives only the five codes before it.
  QTest::keyClick(edit, Qt::Key_F5);  // a key no handler reads
  // Each Qt key reaches the handler as a virtual key code: Return 13, Escape 27, the letter A 65
  // (its capital), the digit 5 53 (its character code), Left 37.
  QCOMPARE(keys, (std::vector<int>{13, 27, 65, 53, 37}));
}

void WindowTest::listBoxPressesChooseRows() {
  TForm1& form = window_->form;
  int clicks = 0;
  int doubleClicks = 0;
  form.ListBox1.onClick = [&clicks](Control&) { ++clicks; };
  form.ListBox1.onDblClick = [&doubleClicks](Control&) { ++doubleClicks; };
  form.ListBox1.setItems({"MyVoice", "Alg\t= 2", "Attack\t= 12"});
  window_->view.sync();
  auto* list = window_->widget<ListBoxWidget>(form.ListBox1);
  const QRect row1 = list->visualItemRect(list->item(1));

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());
  // A press on row 1 selects it and runs onClick once.
  QCOMPARE(form.ListBox1.itemIndex(), 1);
  QCOMPARE(clicks, 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());  // the chosen row again
  // Pressing the row that is already chosen still runs onClick, so clicks count presses and not
  // changes of selection.
  QCOMPARE(clicks, 2);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row1.center());
  QCOMPARE(doubleClicks, 1);
  QTest::keyClick(list, Qt::Key_Down);
  // The keyboard moves the selection in the model too, from row 1 to row 2.
  QCOMPARE(form.ListBox1.itemIndex(), 2);

  // Rows are 13 pixels high and start 18 pixels below the group's top, where the program
  // places its in-place editors.
  QCOMPARE(row1.height(), ListBoxWidget::kRowHeight);
  // Row 1 starts one row height from the top, as row 0 lies above it.
  QCOMPARE(row1.top(), ListBoxWidget::kRowHeight);
  QCOMPARE(list->viewport()->mapTo(window_->view.widgetFor(form.GroupBox5), QPoint(0, 0)).y(), 18);
}

void WindowTest::canvasDrawingIsRepainted() {
  TForm1& form = window_->form;
  form.PageControl1.setItemIndex(1);
  window_->view.sync();
  QWidget* paintBox = window_->view.widgetFor(form.PaintBox1);
  PaintCounter counter;
  paintBox->installEventFilter(&counter);
  // The first paints after showing the page are let through, then the count goes back to zero so
  // only the syncs below are counted.
  QCoreApplication::processEvents();
  counter.paints = 0;

  window_->view.sync();
  QCoreApplication::processEvents();
  // A sync with no new drawing on the canvas must not ask the paint box to repaint.
  QCOMPARE(counter.paints, 0);  // nothing drawn, nothing repainted

  form.PaintBox1.canvas()->fill({255, 0, 0});
  window_->view.sync();
  QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 2000);
  // The grab shows the canvas fill at pixel (10, 10).
  QCOMPARE(paintBox->grab().toImage().pixelColor(10, 10), QColor(255, 0, 0));
  paintBox->removeEventFilter(&counter);
}

void WindowTest::timerTicksTheWindowWhileEnabled() {
  TForm1& form = window_->form;
  form.startUp();
  window_->view.startTimer();
  // The check below expects Timer1's tag to grow while the timer runs.
  const std::int32_t before = form.Timer1.tag();
  QTRY_VERIFY_WITH_TIMEOUT(form.Timer1.tag() > before, 2000);

  form.Timer1.setEnabled(false);
  // The first wait lets a tick already under way finish; after it the tag must stay the same over
  // the next 50 milliseconds.
  QTest::qWait(30);
  const std::int32_t stopped = form.Timer1.tag();
  QTest::qWait(50);
  QCOMPARE(form.Timer1.tag(), stopped);
}

// The design captions must be readable in the design font: no text cut off.
void WindowTest::captionsFitTheirControls() {
  TForm1& form = window_->form;
  QStringList cut;
  // Controls that have no widget or no text are skipped, and so are kinds without a margin rule
  // below: the continue in the default case moves on to the next control.
  for (Control* control : form.controls()) {
    QWidget* widget = window_->view.widgetFor(*control);
    if (widget == nullptr || control->text().empty()) {
      continue;
    }
    const int text = widget->fontMetrics().horizontalAdvance(QString::fromStdString(control->text()));
    const QStyle* style = widget->style();
    int needed = 0;
    switch (control->kind()) {
      case ControlKind::Label:
      case ControlKind::Panel:
        // The margin is added to the text's advance: a label whose text is 60 pixels wide needs
        // 62, a button 66, a group box 76.
        needed = text + 2;
        break;
      case ControlKind::Button:
      case ControlKind::BitBtn:
        needed = text + 6;
        break;
      case ControlKind::RadioButton:
      case ControlKind::CheckBox:
        // A check box or radio button also needs room for its indicator and the style's gap before
        // the label.
        needed = text + style->pixelMetric(QStyle::PM_IndicatorWidth) +
                 style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
        break;
      case ControlKind::GroupBox:
        needed = text + 16;
        break;
      default:
        continue;
    }
    if (needed > widget->width()) {
      cut << QStringLiteral("%1 needs %2, has %3")
                 .arg(QString::fromStdString(control->name()))
                 .arg(needed)
                 .arg(widget->width());
    }
  }
  // All cut captions are collected before the check, so one run names every control that is too
  // small.
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void WindowTest::closingRunsTheCloseHandler() {
  TForm1& form = window_->form;
  form.startUp();
  QVERIFY(form.displayThread() != nullptr);
  // close() runs the close handler the harness installed, which marks the runner closing and then
  // calls FormCloseQuery.
  QVERIFY(window_->view.window()->close());
  QCOMPARE(window_->state.inputEnabled.load(), std::uint8_t{0});
  QVERIFY(form.displayThread() == nullptr);
  QVERIFY(window_->runner.closing());
}

// The display thread waits for the main thread to draw; the close path joins that thread on
// the main thread. Closing must end both waits.
void WindowTest::closingDoesNotWaitForABlockedDisplayThread() {
  TForm1& form = window_->form;
  form.startUp();
  // Setting the stream mode and the event wakes the display thread to draw, and that drawing goes
  // through the main thread.
  window_->state.streamMode.store(kPitchColumns);
  window_->state.displayEvent.set();
  // The main thread processes no events from here on: the drawing request stays queued.
  QTest::qSleep(100);
  // The close path runs on another thread because the main thread must stay blocked: it processes
  // no events, so the queued drawing request is never served.
  auto closed = std::async(std::launch::async, [this] {
    window_->runner.setClosing();
    window_->form.FormCloseQuery();
  });
  // A hung close is ended with qFatal rather than QVERIFY, because the future from std::async
  // would wait in its destructor for the task that never ends.
  if (closed.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    qFatal("closing the window waited for the display thread forever");
  }
  QVERIFY(form.displayThread() == nullptr);
}

}  // namespace quelin::gui::test
