/*
 * Tests the main window as the user meets it, with each harness built, started with startUp and
 * shown by init. One group checks text conversion between the core's Windows-1252 strings and the
 * widgets' Unicode, in both directions. Other groups check that memos scroll to their newest line,
 * that status texts fit their panels, that the port list opens, that service controls appear only
 * in service mode, and that termination signals close the window through its close steps. Controls
 * are found by name through form.find, so data rows can pick them.
 */
#include "window_use_test.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <csignal>
#include <string>

#include "gui/termination_signals.h"
#include "window_harness.h"

namespace quelin::gui::test {

namespace {

// Index of the Misc... tab, the page that holds Memo1, ComboBox5 and Edit31.
constexpr int kMiscPage = 5;
// The received-frames list keeps the latest 14 lines.
constexpr int kConsoleLines = 14;
// A serial id text as General Info shows it once both halves are read.
constexpr const char* kFullSerialId = "2038-3650-0035-0028-3335-5111";

// Reads back what a widget shows; for lists and combos only the first item, which matches the
// single item that putText writes.
QString shownText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return label->text();
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    return edit->text();
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    return memo->toPlainText();
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    return list->count() > 0 ? list->item(0)->text() : QString();
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    return combo->count() > 0 ? combo->itemText(0) : QString();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    return button->text();
  }
  return {};
}

// Gives the control one text, the way the program does for its kind.
void putText(Control& control, const std::string& text) {
  // Memos, list boxes and combo boxes hold lists of items, so the text goes in as a one-item list;
  // every other kind takes it as its text.
  switch (control.kind()) {
    case ControlKind::Memo:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
      control.setItems({text});
      return;
    default:
      control.setText(text);
      return;
  }
}

void showPage(const WindowHarness& window, int index) {
  QTabBar* bar = window.widget<QTabWidget>(window.form.PageControl1)->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// A widget is within the user's reach when it shows inside the window's rectangle.
bool reachable(const QWidget& window, const QWidget& widget) {
  // Visibility and overlap are both needed: a widget that is shown but lies wholly outside the
  // window's rectangle is out of reach, while one that overlaps it even partly is within reach.
  return widget.isVisible() && window.rect().intersects(QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()));
}

}  // namespace

WindowUseTest::WindowUseTest() = default;
WindowUseTest::~WindowUseTest() = default;

void WindowUseTest::init() {
  window_ = std::make_unique<WindowHarness>();
  // startUp runs before the window is shown, so every test here starts from the started program.
  window_->form.startUp();
  window_->view.showCentered();
  QVERIFY(QTest::qWaitForWindowExposed(window_->view.window()));
}

void WindowUseTest::cleanup() {
  window_.reset();
}

void WindowUseTest::showsTheInstrumentsWindows1252Text_data() {
  // Each row names a control, the bytes the core holds for it and the text the widget must show.
  QTest::addColumn<QString>("control");
  QTest::addColumn<QByteArray>("coreText");
  QTest::addColumn<QString>("shown");
  QTest::newRow("model") << "Panel11" << QByteArray("Th\xE9remin Caf\xE9") << QStringLiteral("Théremin Café");
  QTest::newRow("serial name") << "Panel12" << QByteArray("\x93Quelin\x94 \x80") << QStringLiteral("“Quelin” €");
  QTest::newRow("voice name in the parameter list")
      << "ListBox1" << QByteArray("Voix d'\xE9t\xE9") << QStringLiteral("Voix d'été");
  QTest::newRow("received line") << "Memo1" << QByteArray("Caf\xE9") << QStringLiteral("Café");
  QTest::newRow("in-place editor") << "Edit27" << QByteArray("Na\xEFve") << QStringLiteral("Naïve");
  // Names the system gives (MIDI ports) are UTF-8 already.
  QTest::newRow("port name") << "ComboBox5" << QByteArray("Café MIDI 1") << QStringLiteral("Café MIDI 1");
  // ASCII bytes come through unchanged in either encoding.
  QTest::newRow("plain ASCII") << "Panel7" << QByteArray(kFullSerialId) << QString::fromLatin1(kFullSerialId);
}

void WindowUseTest::showsTheInstrumentsWindows1252Text() {
  QFETCH(QString, control);
  QFETCH(QByteArray, coreText);
  QFETCH(QString, shown);
  Control* target = window_->form.find(control.toStdString());
  QVERIFY(target != nullptr);
  // The control is looked up by name and must exist before its text is set and synced.
  putText(*target, coreText.toStdString());
  window_->view.sync();
  QCOMPARE(shownText(window_->view.widgetFor(*target)), shown);
}

void WindowUseTest::typedTextReachesTheCoreAsWindows1252() {
  TForm1& form = window_->form;
  showPage(*window_, 4);
  form.Edit27.show();
  window_->view.sync();
  auto* edit = window_->widget<QLineEdit>(form.Edit27);
  edit->setFocus();
  // An input method commit delivers the whole string in one event, including characters no key
  // event would produce.
  QInputMethodEvent typing;
  typing.setCommitString(QStringLiteral("Café Ω"));
  QCoreApplication::sendEvent(edit, &typing);
  // The code page holds "é" but not "Ω".
  QCOMPARE(form.Edit27.text(), std::string("Caf\xE9 ?"));
  // The widget shows the text read back from the model, so the character the code page lacks turns
  // into "?" on screen as well.
  QCOMPARE(edit->text(), QStringLiteral("Café ?"));
}

void WindowUseTest::memosFollowTheirNewestLine_data() {
  QTest::addColumn<QString>("memo");
  QTest::addColumn<int>("linesPerSync");
  QTest::addColumn<bool>("addedWhileHidden");
  // How many lines the memo keeps, dropping the oldest (0: all).
  QTest::addColumn<int>("linesKept");
  QTest::newRow("received frames, one per tick") << "Memo1" << 1 << false << kConsoleLines;
  QTest::newRow("received frames, many at once") << "Memo1" << 40 << false << 0;
  QTest::newRow("received frames, page shown later") << "Memo1" << 40 << true << kConsoleLines;
  QTest::newRow("service log") << "Memo4" << 1 << false << 0;
}

void WindowUseTest::memosFollowTheirNewestLine() {
  QFETCH(QString, memo);
  QFETCH(int, linesPerSync);
  QFETCH(bool, addedWhileHidden);
  QFETCH(int, linesKept);
  constexpr int kLinesPerRound = 40;
  TForm1& form = window_->form;
  Control& control = *form.find(memo.toStdString());
  // The service log lies right of the table area: open the window that far.
  form.Form1.setWidth(MainWindowControls::kClientWidth);
  // In the hidden case page 0 is shown while lines arrive, and the Misc... page only afterwards.
  showPage(*window_, addedWhileHidden ? 0 : kMiscPage);
  auto* shown = window_->widget<QPlainTextEdit>(control);
  QVERIFY(shown != nullptr);

  for (int round = 1; round <= 3; ++round) {
    for (int line = 1; line <= kLinesPerRound; ++line) {
      control.addLine(QStringLiteral("0 %1 2 3 4").arg(round * kLinesPerRound + line).toStdString());
      // When linesKept is above zero, the oldest lines are dropped until that many remain; with 0
      // the loop never runs and every line stays.
      while (linesKept > 0 && control.lines().size() > static_cast<std::size_t>(linesKept)) {
        control.deleteItem(0);
      }
      // With linesPerSync 1 each line gets its own sync; with 40 only the last line of each round
      // does, so 40 lines arrive at once.
      if (line % linesPerSync == 0) {
        window_->view.sync();
        QCoreApplication::processEvents();
      }
    }
    if (addedWhileHidden) {
      showPage(*window_, kMiscPage);
      QCoreApplication::processEvents();
    }

    // The scroll bar's thumb sits at the end.
    const QScrollBar* bar = shown->verticalScrollBar();
    // The memo must hold more lines than fit, or the position of the scroll bar would prove
    // nothing.
    QVERIFY(bar->maximum() > 0);
    QVERIFY2(bar->value() == bar->maximum(),
             qPrintable(QStringLiteral("scrolled to %1 of %2").arg(bar->value()).arg(bar->maximum())));
    QVERIFY(!bar->invertedAppearance());
    // The newest line shows in full, at the bottom: the next one would not fit below it.
    QTextCursor newest(shown->document()->lastBlock());
    QCOMPARE(newest.block().text(), QString::fromStdString(control.lines().back()));
    QTextCursor before(newest.block().previous());
    const QRect line = shown->cursorRect(newest);
    // The distance between the tops of the last two lines gives one line's height on screen.
    const int pitch = line.top() - shown->cursorRect(before).top();
    const int below = shown->viewport()->height() - (line.bottom() + 1);
    // The room left under the newest line must be less than one more line plus the document
    // margin, so the view sits at the very end of the text.
    QVERIFY2(line.top() >= 0 && below >= 0 && below < pitch + shown->document()->documentMargin(),
             qPrintable(QStringLiteral("newest line at %1..%2, viewport height %3")
                            .arg(line.top())
                            .arg(line.bottom())
                            .arg(shown->viewport()->height())));
    if (addedWhileHidden) {
      // The next round again starts with the memo's page out of view.
      showPage(*window_, 0);
    }
  }
}

void WindowUseTest::statusTextsFitTheirPanels_data() {
  QTest::addColumn<QString>("panel");
  QTest::addColumn<QString>("text");
  // Each status text of Panel24 and each port caption of Panel26 gets its own row.
  for (const char* text : {"Disconnected", " Connected", " Disconnected!", " Pause"}) {
    QTest::addRow("Panel24 '%s'", text) << "Panel24" << QString::fromLatin1(text);
  }
  for (const char* text : {" Port: None", " Port: /dev/ttyUSB0", " Port: DEMO Virtual theremin",
                           " Port: MIDI Quelin TM-1 MIDI 1 (USB Audio Device, hw:2,0,0)"}) {
    QTest::addRow("Panel26 '%s'", text) << "Panel26" << QString::fromLatin1(text);
  }
}

void WindowUseTest::statusTextsFitTheirPanels() {
  QFETCH(QString, panel);
  QFETCH(QString, text);
  Control& control = *window_->form.find(panel.toStdString());
  control.setCaption(text.toStdString());
  window_->view.sync();
  auto* label = window_->widget<QLabel>(control);
  QCOMPARE(label->text(), text);
  // QLabel indents a framed text by half an "x" unless told otherwise.
  const QFontMetrics metrics(label->font());
  // A label's indent of -1 means Qt chooses it; the same rule is applied here so that needed
  // matches what the label really uses.
  const int indent = label->indent() >= 0      ? label->indent()
                     : label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                               : 0;
  const int needed = indent + metrics.horizontalAdvance(text);
  QVERIFY2(needed <= label->contentsRect().width(),
           qPrintable(QStringLiteral("needs %1, has %2").arg(needed).arg(label->contentsRect().width())));
}

void WindowUseTest::aClickAnywhereOnThePortListOpensIt() {
  TForm1& form = window_->form;
  int dropDowns = 0;
  form.ComboBox5.onDropDown = [&dropDowns](Control& sender) {
    ++dropDowns;
    sender.setItems({"/dev/ttyUSB0", "DEMO Virtual theremin"});
  };
  showPage(*window_, kMiscPage);
  auto* combo = window_->widget<QComboBox>(form.ComboBox5);
  QWidget* portText = window_->view.widgetFor(form.Edit31);
  QWidget* window = window_->view.window();
  // Where the user clicks: the middle of the port text, its left end, and the arrow.
  const QPoint places[] = {portText->mapTo(window, portText->rect().center()),
                           portText->mapTo(window, QPoint(3, portText->height() / 2)),
                           combo->mapTo(window, QPoint(combo->width() - 5, combo->height() / 2))};
  for (const QPoint& place : places) {
    // The clicks go to the window's handle at window positions, so Qt's hit testing decides which
    // widget gets each one, as it does for a real click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, place);
    QTRY_VERIFY2_WITH_TIMEOUT(
        combo->view()->isVisible(),
        qPrintable(QStringLiteral("no list after a click at %1,%2").arg(place.x()).arg(place.y())), 2000);
    // The list is closed before the next click, so each click must open it anew.
    combo->hidePopup();
    QTRY_VERIFY_WITH_TIMEOUT(!combo->view()->isVisible(), 2000);
  }
  // onDropDown ran for each of the three clicks, and the combo still holds two items, so each fill
  // replaced the list.
  QCOMPARE(dropDowns, 3);
  QCOMPARE(combo->count(), 2);
}

// A window manager that ignores the fixed size (a tiling one) shows whatever lies below the
// client area: there must be nothing there.
void WindowUseTest::serviceControlsStayOutOfReach() {
  TForm1& form = window_->form;
  QWidget* window = window_->view.window();
  QCOMPARE(window->height(), MainWindowControls::kClientHeight);
  // The size limits are lifted and the window is made 800 pixels tall, as a window manager that
  // ignores the fixed size would do.
  window->setMinimumSize(0, 0);
  window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window->resize(MainWindowControls::kClientWidth, 800);
  QCoreApplication::processEvents();
  for (Control* control : {&form.Button12, &form.Button13, &form.Button15, &form.BitBtn1, &form.Edit22, &form.Edit23,
                           &form.Edit25, &form.UpDown5, &form.Memo5}) {
    QWidget* widget = window_->view.widgetFor(*control);
    // A service control passes either when it has no widget or when it lies outside the window's
    // rectangle.
    QVERIFY2(widget == nullptr || !reachable(*window, *widget), control->name().c_str());
  }
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->parentWidget() == window && child->isVisible()) {
      // Any visible direct child that starts at or below the client height would show in the extra
      // space.
      QVERIFY2(child->geometry().top() < MainWindowControls::kClientHeight,
               qPrintable(child->metaObject()->className()));
    }
  }
  // The handlers stay: the session still writes its service fields.
  QVERIFY(static_cast<bool>(form.BitBtn1.onClick));
}

void WindowUseTest::serviceModeGrowsTheWindowToShowThem() {
  // The harness from init is replaced, and its destructor runs first, by one built with the
  // service controls shown.
  window_ = std::make_unique<WindowHarness>(ServiceControls::Shown);
  TForm1& form = window_->form;
  form.startUp();
  window_->view.showCentered();
  QVERIFY(QTest::qWaitForWindowExposed(window_->view.window()));
  QWidget* window = window_->view.window();
  QVERIFY(window->height() > MainWindowControls::kClientHeight);
  // Only taller: the table area stays hidden.
  QCOMPARE(window->width(), form.PageControl1.width() + 8);
  for (Control* control : {&form.Button12, &form.Button13, &form.Button15, &form.BitBtn1, &form.Edit22, &form.Edit23,
                           &form.Edit24, &form.Edit25, &form.UpDown5, &form.Edit29, &form.Memo5}) {
    QWidget* widget = window_->view.widgetFor(*control);
    QVERIFY2(widget != nullptr && reachable(*window, *widget), control->name().c_str());
    // Each control must lie wholly inside the window, not just overlap it.
    QVERIFY2(window->rect().contains(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())),
             control->name().c_str());
  }
  auto* test = window_->widget<QPushButton>(form.Button12);
  QCOMPARE(test->text(), QStringLiteral("Тест"));
  QTest::mouseClick(test, Qt::LeftButton);
  // The test button's handler writes "11" as the newest line of the service log.
  QCOMPARE(form.Memo4.lines().back(), std::string("11"));
  // Widening for the table area keeps the service area.
  form.widenForTableArea();
  window_->view.sync();
  QVERIFY(window->height() > MainWindowControls::kClientHeight);
}

void WindowUseTest::terminationSignalsCloseTheWindow_data() {
  QTest::addColumn<int>("signalNumber");
  QTest::newRow("SIGTERM") << SIGTERM;
  QTest::newRow("SIGINT") << SIGINT;
}

void WindowUseTest::terminationSignalsCloseTheWindow() {
  QFETCH(int, signalNumber);
  TForm1& form = window_->form;
  form.Panel7.setCaption(kFullSerialId);
  QWidget* window = window_->view.window();
  // The object's handler closes the window the way the user does, so the same close steps run.
  TerminationSignals termination([window] { window->close(); });
  QVERIFY(window->isVisible());

  // raise returns 0 when the signal was sent; the window then closes through the event loop, so
  // the test polls for it.
  QCOMPARE(std::raise(signalNumber), 0);
  QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
  // The close steps ran.
  QCOMPARE(window_->state.inputEnabled.load(), std::uint8_t{0});
  // Panel7's serial id, set before the signal, is saved under its key during the close.
  QCOMPARE(window_->settings.values[std::string(kLastSerialIdKey)], std::string(kFullSerialId));
  // A second signal while closing finds the window closed already.
  QCOMPARE(std::raise(signalNumber), 0);
  QTest::qWait(50);
  // Settings were written only once, so the second signal ran no second close.
  QCOMPARE(window_->settings.writes.size(), std::size_t{1});
}

}  // namespace quelin::gui::test
