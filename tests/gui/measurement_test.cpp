/*
 * Tests the measurement helpers as plain functions: parseCommandLine for the measurement options,
 * summarizeIntervals and tickIntervalsText, TickRecorder, startTicksFromStat on made-up stat
 * lines, and millisecondsSinceProcessStart on the running test process. Each data-driven slot
 * pairs a _data table with a body that reads one row through QFETCH. A parser row passes either as
 * an Error whose message contains the given fragment, or as a Run whose parsed values match. No
 * state is shared between slots; each builds its own inputs.
 */
#include "measurement_test.h"

#include <QTest>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "gui/command_line.h"
#include "gui/interval_summary.h"
#include "gui/process_start.h"
#include "gui/tick_recorder.h"

namespace quelin::gui::test {

namespace {

// Keeps the order of the list, since parseCommandLine reads options and their values by position.
std::vector<std::string> toArguments(const QStringList& list) {
  std::vector<std::string> arguments;
  for (const QString& item : list) {
    arguments.push_back(item.toStdString());
  }
  return arguments;
}

// A /proc/PID/stat line of 52 fields whose start time (field 22) is 123456, with this command
// name in the parentheses.
std::string statLine(const std::string& command) {
  // The pid, the parenthesised name and the state are fields 1 to 3, so the loop continues at 4.
  // Each field holds its own number except field 22, giving "... 20 21 123456 23 ...".
  std::string line = "4242 (" + command + ") S";
  for (int field = 4; field <= 52; ++field) {
    line += " " + std::to_string(field == 22 ? 123456 : field);
  }
  return line + "\n";
}

}  // namespace

// Each row: the arguments; then -1 for an option left out, or the value parsed; an empty error
// for a command line accepted, otherwise a part of the refusal.
void MeasurementTest::parsesTheMeasurementOptions_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("quitWhenShown");
  QTest::addColumn<int>("tickStats");
  QTest::addColumn<int>("settle");
  QTest::addColumn<QString>("error");
  // -1 matches the value_or(-1) in the body, so a row can expect an option to be absent.
  QTest::newRow("none") << QStringList{"--demo"} << false << -1 << -1 << QString();
  QTest::newRow("quit when shown") << QStringList{"--demo", "--quit-when-shown"} << true << -1 << -1 << QString();
  QTest::newRow("tick stats") << QStringList{"--demo", "--tick-stats", "10"} << false << 10 << -1 << QString();
  // Both the "=" form and the separate-word form are accepted, and --page passes alongside the
  // measurement options.
  QTest::newRow("tick stats with =, settle")
      << QStringList{"--tick-stats=5", "--settle", "3", "--page", "2"} << false << 5 << 3 << QString();
  // A settle time of 0 is accepted, while "tick stats 0" below refuses 0 for --tick-stats.
  QTest::newRow("settle 0") << QStringList{"--settle=0", "--tick-stats", "1"} << false << 1 << 0 << QString();
  // 3600 is accepted and 3601 is refused, so the upper bound of --tick-stats includes 3600.
  QTest::newRow("an hour") << QStringList{"--tick-stats", "3600"} << false << 3600 << -1 << QString();
  // In refused rows the flag and number columns are never read, because the body returns after
  // checking the error.
  QTest::newRow("value on quit when shown") << QStringList{"--quit-when-shown=1"} << false << -1 << -1 << "unknown";
  QTest::newRow("tick stats without seconds") << QStringList{"--tick-stats"} << false << -1 << -1 << "--tick-stats";
  QTest::newRow("tick stats 0") << QStringList{"--tick-stats", "0"} << false << -1 << -1 << "--tick-stats";
  QTest::newRow("tick stats over an hour")
      << QStringList{"--tick-stats", "3601"} << false << -1 << -1 << "--tick-stats";
  QTest::newRow("tick stats with a fraction")
      << QStringList{"--tick-stats", "1.5"} << false << -1 << -1 << "--tick-stats";
  QTest::newRow("tick stats negative") << QStringList{"--tick-stats=-2"} << false << -1 << -1 << "--tick-stats";
  QTest::newRow("option taken for seconds")
      << QStringList{"--tick-stats", "--demo"} << false << -1 << -1 << "--tick-stats";
  QTest::newRow("settle with a letter") << QStringList{"--tick-stats", "1", "--settle", "2s"} << false << -1 << -1
                                        << "--settle";
  // --settle is refused when --tick-stats is not given.
  QTest::newRow("settle alone") << QStringList{"--demo", "--settle", "2"} << false << -1 << -1
                                << "--settle needs --tick-stats";
  QTest::newRow("shown and tick stats") << QStringList{"--quit-when-shown", "--tick-stats", "1"} << false << -1 << -1
                                        << "cannot be used together";
  QTest::newRow("shown and screenshot") << QStringList{"--quit-when-shown", "--screenshot", "w.png"} << false << -1
                                        << -1 << "cannot be used together";
}

void MeasurementTest::parsesTheMeasurementOptions() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, quitWhenShown);
  QFETCH(int, tickStats);
  QFETCH(int, settle);
  QFETCH(QString, error);
  const CommandLine parsed = parseCommandLine(toArguments(arguments));
  // A refused command line is checked only for its action and for the fragment in its message.
  if (!error.isEmpty()) {
    QCOMPARE(parsed.action, CommandLine::Action::Error);
    // On failure the whole refusal message is printed, so a changed wording is visible.
    QVERIFY2(QString::fromStdString(parsed.error).contains(error), parsed.error.c_str());
    return;
  }
  QCOMPARE(parsed.action, CommandLine::Action::Run);
  QCOMPARE(parsed.quitWhenShown, quitWhenShown);
  // value_or(-1) turns an absent option into the -1 the table uses for it.
  QCOMPARE(parsed.tickStatsSeconds.value_or(-1), tickStats);
  QCOMPARE(parsed.settleSeconds.value_or(-1), settle);
}

void MeasurementTest::summarizesIntervals_data() {
  QTest::addColumn<std::vector<double>>("intervals");
  QTest::addColumn<int>("count");
  QTest::addColumn<double>("median");
  QTest::addColumn<double>("p99");
  QTest::addColumn<double>("max");
  // An empty input gives a count of 0 and 0 for every figure, not an error.
  QTest::newRow("none") << std::vector<double>{} << 0 << 0.0 << 0.0 << 0.0;
  QTest::newRow("one") << std::vector<double>{10.5} << 1 << 10.5 << 10.5 << 10.5;
  // The rows expect the nearest-rank p99, rank ceil(0.99 * n). Here the sorted values are 9, 10,
  // 12; ceil(2.97) = 3 picks 12, and the median is the middle value, 10.
  QTest::newRow("odd count, unsorted") << std::vector<double>{12.0, 9.0, 10.0} << 3 << 10.0 << 12.0 << 12.0;
  QTest::newRow("even count: mean of the middle two")
      << std::vector<double>{11.0, 9.0, 10.0, 20.0} << 4 << 10.5 << 20.0 << 20.0;
  // 100 intervals: the 99th by rank is the second largest; the one outlier shows only as max.
  std::vector<double> hundred(98, 10.0);
  hundred.push_back(13.0);
  hundred.push_back(40.0);
  // The 50th and 51st values are both 10, so the median is 10 despite the two larger values.
  QTest::newRow("a hundred with one outlier") << hundred << 100 << 10.0 << 13.0 << 40.0;
  // 1000 intervals 1..1000 ms in reverse: rank ceil(990) is 990 ms.
  std::vector<double> thousand;
  for (int ms = 1000; ms >= 1; --ms) {
    thousand.push_back(ms);
  }
  // With an even count of 1000, the median is the mean of 500 and 501, which is 500.5.
  QTest::newRow("a thousand") << thousand << 1000 << 500.5 << 990.0 << 1000.0;
  // 101 intervals: 99% of them is 99.99, so the rank is 100.
  std::vector<double> hundredAndOne;
  for (int ms = 1; ms <= 101; ++ms) {
    hundredAndOne.push_back(ms);
  }
  // With an odd count of 101, the median is the 51st value, 51.
  QTest::newRow("rank rounded up") << hundredAndOne << 101 << 51.0 << 100.0 << 101.0;
}

void MeasurementTest::summarizesIntervals() {
  QFETCH(std::vector<double>, intervals);
  QFETCH(int, count);
  QFETCH(double, median);
  QFETCH(double, p99);
  QFETCH(double, max);
  const IntervalSummary summary = summarizeIntervals(intervals);
  // The cast is needed because the summary's count is a std::size_t.
  QCOMPARE(summary.count, static_cast<std::size_t>(count));
  QCOMPARE(summary.medianMs, median);
  QCOMPARE(summary.p99Ms, p99);
  QCOMPARE(summary.maxMs, max);
}

void MeasurementTest::recordsTicksOnlyWhileRecordingAndWithinItsRoom() {
  using std::chrono::milliseconds;
  // A default time_point is the clock's epoch. Only the differences between ticks matter.
  const TickRecorder::Clock::time_point zero{};
  TickRecorder recorder(4);
  recorder.record(zero);  // before the start: not recorded
  recorder.start();
  for (const int ms : {10, 21, 30}) {
    recorder.record(zero + milliseconds(ms));
  }
  recorder.stop();
  recorder.record(zero + milliseconds(100));  // after the stop
  // 21 - 10 = 11 and 30 - 21 = 9. The tick at 100 ms comes after stop() and adds nothing.
  QCOMPARE(recorder.intervalsMs(), (std::vector<double>{11.0, 9.0}));

  recorder.start();
  for (const int ms : {40, 50, 60}) {
    // The four places hold the ticks 10, 21, 30 and 40. The restart keeps the earlier ticks, so 40
    // follows 30 by 10 ms, and 50 and 60 find no room.
    recorder.record(zero + milliseconds(ms));  // only the first finds room
  }
  QCOMPARE(recorder.intervalsMs(), (std::vector<double>{11.0, 9.0, 10.0}));
  QCOMPARE(TickRecorder::capacityFor(10, 10), std::size_t{2016});
  // For 11, 9 and 10 the median is 10, the p99 rank ceil(2.97) = 3 picks 11, and the max is 11.
  // Each figure is printed with three decimals.
  QCOMPARE(tickIntervalsText(summarizeIntervals(recorder.intervalsMs())),
           std::string("tick intervals: count 3, median 10.000 ms, p99 11.000 ms, max 11.000 ms"));
}

void MeasurementTest::readsTheStartTimeOfAProcess_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<qint64>("ticks");
  QTest::newRow("plain name") << QString::fromStdString(statLine("quelin-center")) << qint64{123456};
  // The name holds blanks and a ")" of its own. Reading 123456 still requires counting fields from
  // the last ")" of the line, not the first.
  QTest::newRow("blanks and parentheses in the name")
      << QString::fromStdString(statLine("Thread (pooled) x) 1 2")) << qint64{123456};
  QTest::newRow("no parentheses") << "4242 quelin-center S 1 2 3" << qint64{-1};
  // The line ends before field 22, so no start time can be read.
  QTest::newRow("cut short") << "4242 (quelin-center) S 1 2 3 4 5" << qint64{-1};
  // Only field 22 contains "123456", so only the start time becomes a non-number.
  QTest::newRow("not a number") << QString::fromStdString(statLine("a")).replace("123456", "12x456") << qint64{-1};
}

void MeasurementTest::readsTheStartTimeOfAProcess() {
  QFETCH(QString, line);
  QFETCH(qint64, ticks);
  const std::optional<std::uint64_t> read = startTicksFromStat(line.toStdString());
  // An empty optional is mapped to -1, the table's value for a line that cannot be read.
  QCOMPARE(read ? static_cast<qint64>(*read) : qint64{-1}, ticks);
}

// This test program has been running for a while, and not for days.
void MeasurementTest::knowsHowLongAgoThisProcessStarted() {
  const std::optional<double> sinceStart = millisecondsSinceProcessStart();
  QVERIFY(sinceStart.has_value());
  // The upper bound is one day: 24 * 3600 * 1000 = 86,400,000 ms.
  QVERIFY2(*sinceStart > 0.0 && *sinceStart < 24 * 3600 * 1000.0, qPrintable(QString::number(*sinceStart)));
}

}  // namespace quelin::gui::test
