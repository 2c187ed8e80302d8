/*
 * Runs the built quelin-center binary at QUELIN_CENTER_PATH as a child QProcess, and checks its
 * exit status, exit code and printed output. Most slots use offscreenEnvironment, so no display is
 * needed and settings go to a QTemporaryDir that is removed when the slot ends. The help and
 * version slot instead asks for the xcb platform with no display, so those answers must come
 * before any window is opened. kStartMs bounds starting and quick exits; kRunMs bounds whole
 * sessions that end after a screenshot or a measurement.
 */
#include "program_test.h"

#include <signal.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace quelin::gui::test {

namespace {

// A waitFor call that runs past its bound returns false, and the enclosing QVERIFY turns that into
// a test failure instead of a hang.
constexpr int kStartMs = 10000;
constexpr int kRunMs = 30000;
constexpr int kWindowWidth = 561 + 8;
constexpr int kWindowHeight = 443;

// The program on the offscreen platform, with its settings in a directory of its own.
QProcessEnvironment offscreenEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
  return environment;
}

QString output(QProcess& process) {
  // Standard output and standard error are joined, so a contains() check finds the text in either
  // stream. The order between the two streams is lost.
  return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

}  // namespace

void ProgramTest::answersHelpAndVersionWithoutADisplay_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("answer");
  QTest::newRow("--help") << "--help"
                          << "Usage: quelin-center";
  QTest::newRow("-h") << "-h"
                      << "--service";
  QTest::newRow("--help lists the measurements") << "--help"
                                                 << "Measurement options (for technicians):\n"
                                                    "  --quit-when-shown";
  QTest::newRow("--help lists the trace") << "--help"
                                          << "--trace FILE";
  QTest::newRow("--version") << "--version"
                             << "quelin-center " QUELIN_VERSION;
}

void ProgramTest::answersHelpAndVersionWithoutADisplay() {
  QFETCH(QString, option);
  QFETCH(QString, answer);
  // A desktop platform with no display to connect to.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without DISPLAY or WAYLAND_DISPLAY, and with xcb forced, any attempt to open a window would
  // fail. Exit code 0 shows that the option was answered before that point.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(QUELIN_CENTER_PATH), {option});
  QVERIFY(program.waitForFinished(kStartMs));
  const QString said = output(program);
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  // The program's own output is printed when the exit code is not 0.
  QVERIFY2(program.exitCode() == 0, qPrintable(said));
  QVERIFY2(said.contains(answer), qPrintable(said));
}

void ProgramTest::savesTheWholeWindowAtAScaleFactorAndExits() {
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString file = home.filePath(QStringLiteral("window.png"));
  QProcessEnvironment environment = offscreenEnvironment(home);
  // At 1.25 the expected picture is 569 * 5 / 4 = 711 by 443 * 5 / 4 = 553 in integer arithmetic.
  // The check allows one pixel either way for rounding.
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(QUELIN_CENTER_PATH), {QStringLiteral("--demo"), QStringLiteral("--screenshot"), file});
  QVERIFY2(program.waitForFinished(kRunMs), "the program did not end after its screenshot");
  const QString said = output(program);
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QVERIFY2(program.exitCode() == 0, qPrintable(said));
  // The program names the file it wrote in its output.
  QVERIFY2(said.contains(file), qPrintable(said));
  const QImage picture(file);
  QVERIFY(!picture.isNull());
  // The narrowed window, 569 x 443, at 1.25 device pixels per pixel.
  QVERIFY2(qAbs(picture.width() - kWindowWidth * 5 / 4) <= 1 && qAbs(picture.height() - kWindowHeight * 5 / 4) <= 1,
           qPrintable(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height())));
}

void ProgramTest::endsNormallyOnTerminationSignals_data() {
  QTest::addColumn<int>("signalNumber");
  QTest::newRow("SIGTERM") << SIGTERM;
  QTest::newRow("SIGINT") << SIGINT;
}

void ProgramTest::endsNormallyOnTerminationSignals() {
  QFETCH(int, signalNumber);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  QProcess program;
  program.setProcessEnvironment(offscreenEnvironment(home));
  program.start(QStringLiteral(QUELIN_CENTER_PATH), {QStringLiteral("--demo")});
  QVERIFY(program.waitForStarted(kStartMs));
  // Running: nothing ends it but the signal.
  QVERIFY(!program.waitForFinished(1500));
  // kill returns 0 when the signal has been sent to the child's pid.
  QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
  QVERIFY2(program.waitForFinished(kStartMs), "the program did not end on the signal");
  // A process killed by the signal would report CrashExit. NormalExit with code 0 shows the
  // program caught the signal and ended by itself.
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QVERIFY2(program.exitCode() == 0, qPrintable(output(program)));
}

// Each measurement prints its figures and ends the program as its close button does. The
// figures themselves depend on the machine; only their form is checked.
void ProgramTest::measuresItselfThenCloses_data() {
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<QString>("figures");
  QTest::newRow("--quit-when-shown")
      << QStringList{"--demo", "--quit-when-shown"}
      << R"(window shown: \d+\.\d ms after the process started, \d+\.\d ms after main began\n)";
  // One second of tick statistics after one second of settling on page 1.
  QTest::newRow("--tick-stats") << QStringList{"--demo", "--page", "1", "--tick-stats", "1", "--settle", "1"}
                                << R"(tick intervals: count [1-9]\d*, median \d+\.\d{3} ms, p99 \d+\.\d{3} ms, )"
                                   R"(max \d+\.\d{3} ms\n)";
}

void ProgramTest::measuresItselfThenCloses() {
  QFETCH(QStringList, options);
  QFETCH(QString, figures);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  QProcess program;
  program.setProcessEnvironment(offscreenEnvironment(home));
  program.start(QStringLiteral(QUELIN_CENTER_PATH), options);
  QVERIFY2(program.waitForFinished(kRunMs), "the program did not end after its measurement");
  // Only standard output is read, so text that Qt prints on standard error cannot break the match.
  const QString said = QString::fromLocal8Bit(program.readAllStandardOutput());
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QVERIFY2(program.exitCode() == 0, qPrintable(said));
  // The "^" and "$" anchors require the figures line to be the whole of standard output.
  QVERIFY2(QRegularExpression(QStringLiteral("^") + figures + QStringLiteral("$")).match(said).hasMatch(),
           qPrintable(said));
}

// The demo session from its start-up to its close, one line per frame.
void ProgramTest::tracesTheFramesOfTheSessionToAFile() {
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString trace = home.filePath(QStringLiteral("trace.txt"));
  QProcess program;
  program.setProcessEnvironment(offscreenEnvironment(home));
  // With --screenshot, the demo session ends on its own after saving the picture, so the trace
  // covers start-up through closing.
  program.start(QStringLiteral(QUELIN_CENTER_PATH),
                {QStringLiteral("--demo"), QStringLiteral("--trace"), trace, QStringLiteral("--screenshot"),
                 home.filePath(QStringLiteral("window.png"))});
  QVERIFY2(program.waitForFinished(kRunMs), "the program did not end after its screenshot");
  QVERIFY2(program.exitCode() == 0, qPrintable(output(program)));
  QFile file(trace);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Blank lines are dropped before the frame lines are picked out.
  const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A frame line is a number with three decimals, possibly padded with leading blanks, followed by
  // ">" for a sent frame or "<" for a received one.
  const QStringList frames = lines.filter(QRegularExpression(QStringLiteral("^ *[0-9]+\\.[0-9]{3} [<>] ")));
  QVERIFY2(frames.size() > 3, qPrintable(lines.join(QLatin1Char('\n'))));
  // The first traced frame must be a sent cmdSetMode.
  QVERIFY2(frames.first().contains(QStringLiteral("> cmdSetMode ")), qPrintable(frames.first()));
  QVERIFY(!frames.filter(QStringLiteral("> cmdPing ")).isEmpty());
  QVERIFY(!frames.filter(QStringLiteral("< reply ")).isEmpty());
  // Closing sets the idle mode; a late answer may still be traced after it.
  const QStringList sent = frames.filter(QStringLiteral(" > "));
  // Only sent frames are taken, so a reply traced after the closing cmdSetMode does not fail the
  // check.
  QVERIFY2(sent.last().contains(QStringLiteral("> cmdSetMode ")), qPrintable(sent.last()));
}

void ProgramTest::refusesATraceFileItCannotCreate() {
  QTemporaryDir home;
  QVERIFY(home.isValid());
  // The folder does not exist, so the trace file cannot be opened.
  const QString trace = home.filePath(QStringLiteral("no such folder/trace.txt"));
  QProcess program;
  program.setProcessEnvironment(offscreenEnvironment(home));
  program.start(QStringLiteral(QUELIN_CENTER_PATH), {QStringLiteral("--demo"), QStringLiteral("--trace"), trace});
  QVERIFY(program.waitForFinished(kStartMs));
  // Exit code 2 is what the program is expected to return for this refusal.
  QCOMPARE(program.exitCode(), 2);
  const QString said = QString::fromLocal8Bit(program.readAllStandardError());
  // Qt may have a word of its own to say before.
  QVERIFY2(
      said.endsWith(
          QStringLiteral("quelin-center: cannot open the trace file '%1': No such file or directory\n").arg(trace)),
      qPrintable(said));
}

}  // namespace quelin::gui::test
