#include "cli/firmware_estimate.h"

#include <cstdio>
#include <optional>

#include "firmware/firmware_sections.h"
#include "protocol/block_transfer.h"
#include "protocol/frame.h"

namespace quelin::cli {

namespace {

constexpr double kBaud = 38400.0;
constexpr double kBitsPerByte = 10.0;  // start bit, 8 data bits, stop bit
constexpr double kTickSeconds = 0.010;
// The block's frames, the checksum reply, the commit and its answer.
constexpr std::size_t kFramesPerBlock = block::kFrames + 3;
constexpr int kRoundTripsPerBlock = 2;

// The question without its last line, "Start the process?".
std::string sectionLines(const std::string& question) {
  const std::size_t end = question.rfind("\nStart the process?");
  return question.substr(0, end == std::string::npos ? question.size() : end);
}

}  // namespace

double estimatedWriteSeconds(std::int32_t blocks) {
  const double lineSeconds = static_cast<double>(kFramesPerBlock * kFrameSize) * kBitsPerByte / kBaud;
  return blocks * (lineSeconds + kRoundTripsPerBlock * kTickSeconds);
}

std::string firmwareCheckText(const FirmwareImage& image) {
  const std::optional<std::string> question = overwriteQuestion(image);
  if (!question) {
    return {};
  }
  char time[64];
  std::snprintf(time, sizeof time, "Estimated time: %.1f s at 38400 baud\n",
                estimatedWriteSeconds(image.firmwareBlockCount));
  return sectionLines(*question) + "Blocks: " + std::to_string(image.firmwareBlockCount) + "\n" + time;
}

}  // namespace quelin::cli
