/*
 * Runs the live view commands. Arguments and the picture's folder are checked before any port
 * opens. The window is then started on a port, and the volume or pitch page is shown and run for a
 * set time. Only if its stream arrived is its picture written as PNG and its readings printed.
 * Both views share one path, chosen by LiveView.
 */
#include <chrono>
#include <cstdint>
#include <optional>

#include "cli/commands.h"
#include "cli/headless_window.h"
#include "cli/output_folder.h"
#include "cli/port_start.h"
#include "form/pages/pages.h"
#include "model/png_image.h"
#include "model/whole_file.h"

namespace quelin::cli {

namespace {

constexpr double kDefaultSeconds = 2.0;

enum class LiveView { Volume, Pitch };

// Checked before any port is opened: the picture's file, the time base only for the pitch view,
// and no positional arguments.
std::optional<int> checkArguments(LiveView view, const CliRequest& request, std::ostream& errors) {
  // Returns the exit status to refuse with, or nullopt to go on; usage errors come before the
  // folder check.
  if (!request.arguments.empty()) {
    return usageError(errors, request.command + " takes no arguments, got '" + request.arguments.front() + "'");
  }
  if (!request.png) {
    return usageError(errors, request.command + " needs --png FILE");
  }
  // --timebase is refused for the volume view rather than ignored.
  if (view == LiveView::Volume && request.timebase) {
    return usageError(errors, "--timebase belongs to 'view pitch'");
  }
  if (!folderExistsFor(*request.png, errors)) {
    return kFailure;
  }
  return std::nullopt;
}

std::chrono::milliseconds runTime(const CliRequest& request) {
  // Seconds are converted to milliseconds with truncation: the default 2.0 gives 2000 ms, 2.5
  // gives 2500 ms, and 0.0005 gives 0 ms.
  return std::chrono::milliseconds(static_cast<std::int64_t>(request.seconds.value_or(kDefaultSeconds) * 1000));
}

// Opens the view's page as a user would and lets it run; tells whether its stream came in.
bool watch(HeadlessWindow& window, LiveView view, const CliRequest& request) {
  WindowOperations& operations = window.operations();
  if (view == LiveView::Volume) {
    operations.showPage(page::kVolumeInput);
  } else {
    // Without --timebase, time base 0 is chosen. It is set before the page is shown.
    operations.chooseTimeBase(request.timebase.value_or(0));
    operations.showPage(page::kPitchInput);
  }
  // Runs for the whole duration; whether the stream came in is read only afterwards.
  window.run(runTime(request), nullptr);
  return view == LiveView::Volume ? operations.volumeStreaming() : operations.pitchStreaming();
}

void printReadings(const WindowOperations& operations, LiveView view, std::ostream& out) {
  if (view == LiveView::Volume) {
    out << "ADC value: " << operations.adcValue() << "\n"
        << "Resonance: " << operations.resonance() << "\n"
        << "Phase delay: " << operations.phaseDelay() << "\n";
  } else {
    out << "Audio frequency: " << operations.audioFrequency() << "\n";
  }
}

int runView(LiveView view, const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (const std::optional<int> refused = checkArguments(view, request, errors)) {
    return *refused;
  }
  HeadlessWindow window(errors);
  if (const int status = startOnPort(window, request, errors); status != kSuccess) {
    return status;
  }
  if (!watch(window, view, request)) {
    // Nothing to show: an existing picture file is left as it was.
    errors << "Disconnected!\n";
    return kFailure;
  }
  const WindowOperations& operations = window.operations();
  const Canvas& picture = view == LiveView::Volume ? operations.volumePicture() : operations.pitchPicture();
  // saveWholeFile returns a non-empty value on failure. The readings are printed only once the
  // picture is written.
  if (!saveWholeFile(*request.png, encodePng(picture.width(), picture.height(), picture.pixels())).empty()) {
    errors << "File not saved\n";
    return kFailure;
  }
  printReadings(operations, view, out);
  return kSuccess;
}

}  // namespace

int runViewVolume(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  return runView(LiveView::Volume, request, out, errors);
}

int runViewPitch(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  return runView(LiveView::Pitch, request, out, errors);
}

}  // namespace quelin::cli
