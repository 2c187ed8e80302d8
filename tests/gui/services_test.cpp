/*
 * Checks the GUI's service helpers: Qt key codes translated to virtual key codes, parseCommandLine
 * for the general options, usageText, the conversion of file-dialog filters and message-box texts,
 * and QtMainThreadRunner handing work from other threads to the main thread. The runner tests
 * start workers with std::async and bound every wait with kBound. They either pump the main event
 * loop or hold it back, to control whether queued work runs. Each slot builds its own runner and
 * inputs.
 */
#include "services_test.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "gui/command_line.h"
#include "gui/key_codes.h"
#include "gui/qt_main_thread_runner.h"
#include "gui/qt_user_interface.h"

// QTest table columns and QFETCH need a registered metatype, so Action can be used as a column
// type.
Q_DECLARE_METATYPE(quelin::gui::CommandLine::Action)

namespace quelin::gui::test {

namespace {

constexpr auto kBound = std::chrono::seconds(10);

// Keeps the order of the list, since parseCommandLine reads options and their values by position.
std::vector<std::string> toArguments(const QStringList& list) {
  std::vector<std::string> arguments;
  for (const QString& item : list) {
    arguments.push_back(item.toStdString());
  }
  return arguments;
}

}  // namespace

void ServicesTest::mapsKeysToVirtualKeyCodes_data() {
  QTest::addColumn<int>("qtKey");
  QTest::addColumn<int>("virtualKey");
  QTest::newRow("Enter") << int(Qt::Key_Return) << 13;
  // Both Return and the keypad Enter map to 13.
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
  QTest::newRow("Left") << int(Qt::Key_Left) << 37;
  QTest::newRow("Up") << int(Qt::Key_Up) << 38;
  QTest::newRow("Right") << int(Qt::Key_Right) << 39;
  QTest::newRow("Down") << int(Qt::Key_Down) << 40;
  QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 33;
  QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 34;
  QTest::newRow("Home") << int(Qt::Key_Home) << 36;
  QTest::newRow("End") << int(Qt::Key_End) << 35;
  QTest::newRow("Delete") << int(Qt::Key_Delete) << 46;
  QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 8;
  QTest::newRow("Tab") << int(Qt::Key_Tab) << 9;
  // Shift+Tab reaches Qt as Key_Backtab and maps to the same 9 as Tab.
  QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << 9;
  // Qt's digit and letter keys already have their ASCII values (Key_0 is 48, Key_A is 65), so
  // these rows check that they pass through unchanged at both ends of each range.
  QTest::newRow("0") << int(Qt::Key_0) << 48;
  QTest::newRow("9") << int(Qt::Key_9) << 57;
  QTest::newRow("A") << int(Qt::Key_A) << 65;
  QTest::newRow("Z") << int(Qt::Key_Z) << 90;
  // 0 marks a key the translation does not handle.
  QTest::newRow("F1 is not read") << int(Qt::Key_F1) << 0;
  QTest::newRow("Shift alone is not read") << int(Qt::Key_Shift) << 0;
  QTest::newRow("space is not read") << int(Qt::Key_Space) << 0;
}

void ServicesTest::mapsKeysToVirtualKeyCodes() {
  QFETCH(int, qtKey);
  QFETCH(int, virtualKey);
  QCOMPARE(virtualKeyFor(qtKey), virtualKey);
}

void ServicesTest::parsesTheCommandLine_data() {
  using Action = CommandLine::Action;
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<Action>("action");
  QTest::addColumn<bool>("demo");
  QTest::addColumn<QString>("port");
  QTest::addColumn<QString>("screenshot");
  QTest::addColumn<bool>("service");
  // An empty command line runs with every option at its default.
  QTest::newRow("nothing") << QStringList{} << Action::Run << false << QString() << QString() << false;
  QTest::newRow("demo") << QStringList{"--demo"} << Action::Run << true << QString() << QString() << false;
  QTest::newRow("port") << QStringList{"--port", "/dev/ttyUSB0"} << Action::Run << false << "/dev/ttyUSB0" << QString()
                        << false;
  // In the "=" form the value keeps its blanks.
  QTest::newRow("port with =") << QStringList{"--port=MIDI Theremin"} << Action::Run << false << "MIDI Theremin"
                               << QString() << false;
  QTest::newRow("screenshot") << QStringList{"--demo", "--screenshot", "/tmp/w.png"} << Action::Run << true << QString()
                              << "/tmp/w.png" << false;
  QTest::newRow("help") << QStringList{"--help"} << Action::Help << false << QString() << QString() << false;
  QTest::newRow("short help") << QStringList{"-h"} << Action::Help << false << QString() << QString() << false;
  QTest::newRow("version") << QStringList{"--version"} << Action::Version << false << QString() << QString() << false;
  QTest::newRow("unknown") << QStringList{"--fast"} << Action::Error << false << QString() << QString() << false;
  // A bare word that is not an option is refused.
  QTest::newRow("stray word") << QStringList{"COM3"} << Action::Error << false << QString() << QString() << false;
  QTest::newRow("port without name") << QStringList{"--port"} << Action::Error << false << QString() << QString()
                                     << false;
  // An empty value after "=" is refused, just like a missing value.
  QTest::newRow("port with empty name") << QStringList{"--port="} << Action::Error << false << QString() << QString()
                                        << false;
  // A following "--" option is not taken as the port name, so the port is left without a value.
  QTest::newRow("option taken for a name")
      << QStringList{"--port", "--demo"} << Action::Error << false << QString() << QString() << false;
  // --demo and --port cannot be given together.
  QTest::newRow("demo and port") << QStringList{"--demo", "--port", "x"} << Action::Error << false << QString()
                                 << QString() << false;
  QTest::newRow("value on a flag") << QStringList{"--demo=1"} << Action::Error << false << QString() << QString()
                                   << false;
  // --service combines with --demo.
  QTest::newRow("service") << QStringList{"--service", "--demo"} << Action::Run << true << QString() << QString()
                           << true;
  QTest::newRow("value on service") << QStringList{"--service=yes"} << Action::Error << false << QString() << QString()
                                    << false;
}

void ServicesTest::parsesTheCommandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(CommandLine::Action, action);
  QFETCH(bool, demo);
  QFETCH(QString, port);
  QFETCH(QString, screenshot);
  QFETCH(bool, service);
  const CommandLine parsed = parseCommandLine(toArguments(arguments));
  QCOMPARE(parsed.action, action);
  // For refused rows, only a non-empty message is required.
  if (action == CommandLine::Action::Error) {
    QVERIFY(!parsed.error.empty());
    return;
  }
  QCOMPARE(parsed.demo, demo);
  // value_or("") makes an absent value compare equal to the empty QString in the table.
  QCOMPARE(QString::fromStdString(parsed.port.value_or("")), port);
  QCOMPARE(QString::fromStdString(parsed.screenshot.value_or("")), screenshot);
  QCOMPARE(parsed.service, service);
}

void ServicesTest::parsesThePageToShow() {
  QCOMPARE(parseCommandLine({"--demo", "--page", "3"}).page.value_or(-1), 3);
  // Page 0 and page 3 are accepted; the refused list below shows that 6 and -1 are out of range.
  QCOMPARE(parseCommandLine({"--page=0"}).page.value_or(-1), 0);
  QVERIFY(!parseCommandLine({"--demo"}).page.has_value());
  QVERIFY(parseCommandLine({"--demo", "--tables"}).tables);
  QVERIFY(!parseCommandLine({"--demo"}).tables);
  // --tables takes no value, so "=1" is refused.
  QCOMPARE(parseCommandLine({"--tables=1"}).action, CommandLine::Action::Error);
  for (const std::vector<std::string>& refused :
       std::vector<std::vector<std::string>>{{"--page", "6"}, {"--page", "-1"}, {"--page", "1x"}, {"--page"}}) {
    QCOMPARE(parseCommandLine(refused).action, CommandLine::Action::Error);
  }
}

void ServicesTest::parsesTheTraceFile() {
  QCOMPARE(parseCommandLine({"--demo", "--trace", "/tmp/t.txt"}).trace.value_or(""), std::string("/tmp/t.txt"));
  QCOMPARE(parseCommandLine({"--trace=t.txt"}).trace.value_or(""), std::string("t.txt"));
  QVERIFY(!parseCommandLine({"--demo"}).trace.has_value());
  for (const std::vector<std::string>& refused :
       std::vector<std::vector<std::string>>{{"--trace"}, {"--trace="}, {"--trace", "--demo"}}) {
    QCOMPARE(parseCommandLine(refused).action, CommandLine::Action::Error);
  }
  // The usage text must document the trace option together with its argument.
  QVERIFY(usageText("quelin-center").find("--trace FILE") != std::string::npos);
}

void ServicesTest::convertsDialogAndMessageTexts() {
  // The part after "|" is dropped, leaving the text before it as the filter.
  QCOMPARE(qtFileFilter("Quelin Voice file (*.vx)|*.vx"), QStringLiteral("Quelin Voice file (*.vx)"));
  QCOMPARE(qtFileFilter("Quelin Firmware (*.hex)"), QStringLiteral("Quelin Firmware (*.hex)"));
  // An empty caption is replaced with the program's title.
  QCOMPARE(messageCaption(""), QStringLiteral("Quelin Center"));
  QCOMPARE(messageCaption("ww"), QStringLiteral("ww"));
  // "\r\n" becomes "\n", while the lone "\n" and the trailing blanks in the next case stay
  // unchanged.
  QCOMPARE(messageText("CPU is 4x86 or lower\r\nApplication will be terminated!"),
           QStringLiteral("CPU is 4x86 or lower\nApplication will be terminated!"));
  QCOMPARE(messageText("Data transfer error. \nProcess aborted. "),
           QStringLiteral("Data transfer error. \nProcess aborted. "));
  // Texts from the instrument or its files are Windows-1252.
  QCOMPARE(messageText("Voice \"Caf\xE9\" loaded."), QStringLiteral("Voice \"Café\" loaded."));
  QVERIFY(usageText("quelin-center").find("--demo") != std::string::npos);
}

void ServicesTest::runsWorkInlineOnTheMainThread() {
  QtMainThreadRunner runner;
  QThread* ranOn = nullptr;
  // Called on the main thread, runAndWait runs the work directly and returns.
  runner.runAndWait([&ranOn] { ranOn = QThread::currentThread(); });
  QCOMPARE(ranOn, QThread::currentThread());
}

void ServicesTest::runsAnotherThreadsWorkOnTheMainThread() {
  QtMainThreadRunner runner;
  int afterWork = 0;
  // The after-work hook is expected to run once for each piece of work run on the main thread.
  runner.setAfterWork([&afterWork] { ++afterWork; });
  std::atomic<QThread*> ranOn{nullptr};
  // The worker blocks in runAndWait until the main thread has run the work.
  auto worker =
      std::async(std::launch::async, [&] { runner.runAndWait([&ranOn] { ranOn = QThread::currentThread(); }); });
  // The worker returns only once the main thread has run its work.
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  // The main thread polls the worker every millisecond and processes events in between, so the
  // queued work can run. The deadline turns a hang into a failure.
  while (worker.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
         std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents();
  }
  QVERIFY(worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
  QCOMPARE(ranOn.load(), QThread::currentThread());
  // The hook ran exactly once, for the single piece of work.
  QCOMPARE(afterWork, 1);
}

void ServicesTest::closingReleasesAWaitingThread() {
  QtMainThreadRunner runner;
  std::atomic<bool> ran{false};
  std::atomic<bool> started{false};
  auto worker = std::async(std::launch::async, [&] {
    // The flag is set before runAndWait, so the main thread knows the worker has started before it
    // checks that the worker is blocked.
    started = true;
    runner.runAndWait([&ran] { ran = true; });
  });
  // The main thread processes no events: the worker keeps waiting until closing begins.
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  while (!started.load() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  QVERIFY(started.load());
  // After 50 ms with no events processed, the worker is still blocked.
  QVERIFY(worker.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout);
  // setClosing alone releases the waiting worker, without the work being run.
  runner.setClosing();
  QVERIFY(worker.wait_for(kBound) == std::future_status::ready);
  // The queued work is dropped, and new work is not queued at all.
  QCoreApplication::processEvents();
  QVERIFY(!ran.load());
  // A call made after closing returns without the work being run.
  auto late = std::async(std::launch::async, [&] { runner.runAndWait([&ran] { ran = true; }); });
  QVERIFY(late.wait_for(kBound) == std::future_status::ready);
  QCoreApplication::processEvents();
  QVERIFY(!ran.load());
}

}  // namespace quelin::gui::test
