#include <unistd.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "cli/commands.h"
#include "cli/echo_watch.h"
#include "cli/firmware_estimate.h"
#include "cli/headless_window.h"
#include "cli/identity_ring.h"
#include "cli/port_start.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_sections.h"
#include "firmware/hex_loader.h"
#include "form/pages/pages.h"

namespace quelin::cli {

// Firmware files (Intel HEX): checked as "Load firmware" checks them, without a port, and
// written through "Load firmware" on the General Info page, its question answered only when the
// command line says so.

namespace {

// Beyond the estimate, time for lost replies and the instrument's restarts.
constexpr std::chrono::seconds kWriteAllowance{30};

std::optional<std::string> fileArgumentOf(const CliRequest& request, std::ostream& errors) {
  if (request.arguments.size() != 1) {
    usageError(errors,
               request.command + " needs FILE.hex, got " + std::to_string(request.arguments.size()) + " values");
    return std::nullopt;
  }
  if (request.arguments[0].empty()) {
    usageError(errors, "the file name is empty");
    return std::nullopt;
  }
  return request.arguments[0];
}

// The image of a file that passed every check the window makes, or nothing with the window's
// message on `errors`.
std::optional<FirmwareImage> checkedImage(const std::string& path, std::ostream& errors) {
  const FirmwareFile file = readFirmwareFile(path);
  if (!file.error.empty()) {
    errors << file.error << "\n";
    return std::nullopt;
  }
  FirmwareLoad load = loadFirmwareImage(file.bytes);
  if (load.error) {
    errors << incorrectDataMessage(*load.error) << "\n";
    return std::nullopt;
  }
  if (!overwriteQuestion(load.image)) {
    errors << kNoFirmwareSectionsText;
    return std::nullopt;
  }
  return std::move(load.image);
}

// The share written, on standard error when that is a terminal, each time it changes.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& errors) : errors_(errors), shown_(::isatty(STDERR_FILENO) == 1) {}
  void show(int percent) {
    if (shown_ && percent != last_) {
      last_ = percent;
      errors_ << "\r" << percent << "%" << std::flush;
    }
  }
  void end() {
    if (shown_ && last_ >= 0) {
      errors_ << "\n";
    }
  }

 private:
  std::ostream& errors_;
  bool shown_;
  int last_ = -1;
};

enum class WriteOutcome { Ended, NoEcho, TimedOut, PortLost };

// Lets the write run until it ends (the progress bar gone) or a notice shows.
WriteOutcome awaitWrite(HeadlessWindow& window, std::chrono::milliseconds limit, std::ostream& errors) {
  WindowOperations& operations = window.operations();
  EchoWatch echo(kEchoLimit, EchoWatch::Clock::now());
  ProgressLine progress(errors);
  bool noEcho = false;
  const bool ended = window.runUntil(limit, [&] {
    const auto now = EchoWatch::Clock::now();
    echo.afterTick(window.state().processState.load(), operations.disconnected(), now);
    progress.show(operations.firmwareProgress());
    noEcho = echo.overdue(now);
    return noEcho || !operations.firmwareWriting() || operations.transferNotice().has_value();
  });
  progress.end();
  if (window.state().link.portKind.load() == PortKind::None) {
    return WriteOutcome::PortLost;
  }
  if (noEcho) {
    return WriteOutcome::NoEcho;
  }
  return ended ? WriteOutcome::Ended : WriteOutcome::TimedOut;
}

int reportWriteFailure(WriteOutcome outcome, std::chrono::milliseconds limit, std::ostream& errors) {
  switch (outcome) {
    case WriteOutcome::Ended:
      return kSuccess;
    case WriteOutcome::NoEcho:
      errors << "Disconnected!\n";
      break;
    case WriteOutcome::TimedOut:
      errors << "The instrument answers, but the firmware write did not get to the end within "
             << std::chrono::duration_cast<std::chrono::seconds>(limit).count() << " s\n";
      break;
    case WriteOutcome::PortLost:
      errors << "The port went away\n";
      break;
  }
  return kFailure;
}

}  // namespace

int runFirmwareCheck(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<std::string> path = fileArgumentOf(request, errors);
  if (!path) {
    return kUsageError;
  }
  const std::optional<FirmwareImage> image = checkedImage(*path, errors);
  if (!image) {
    return kFailure;
  }
  out << firmwareCheckText(*image);
  return kSuccess;
}

// The instrument is written only when --yes answers the question; at the end it restarts and
// the command waits until the General Info page has read it again.
int runFirmwareWrite(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<std::string> path = fileArgumentOf(request, errors);
  if (!path) {
    return kUsageError;
  }
  const std::optional<FirmwareImage> image = checkedImage(*path, errors);
  if (!image) {
    return kFailure;
  }
  if (!request.yes) {
    out << *overwriteQuestion(*image) << "\n";
    errors << "Nothing written: add --yes to start the process.\n";
    return kSuccess;
  }
  HeadlessWindow window(errors);
  if (const int status = startOnPort(window, request, errors); status != kSuccess) {
    return status;
  }
  window.operations().showPage(page::kGeneralInfo);
  if (const RingOutcome ring = readIdentityRing(window); ring != RingOutcome::Complete) {
    reportRingFailure(ring, errors);
    return kFailure;
  }
  window.ui().chooseFile(*path);
  window.ui().answerNextQuestion(MessageResult::Ok);
  window.operations().loadFirmware();
  if (!window.operations().firmwareWriting()) {
    return kFailure;  // the window said why
  }
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::duration<double>(std::ceil(estimatedWriteSeconds(image->firmwareBlockCount) * 3)) + kWriteAllowance);
  if (const int status = reportWriteFailure(awaitWrite(window, limit, errors), limit, errors); status != kSuccess) {
    return status;
  }
  if (const auto notice = window.operations().transferNotice()) {
    errors << notice->first << "\n" << notice->second << "\n";
    return kFailure;
  }
  if (const RingOutcome ring = readIdentityRing(window); ring != RingOutcome::Complete) {
    reportRingFailure(ring, errors);
    return kFailure;
  }
  return kSuccess;
}

}  // namespace quelin::cli
