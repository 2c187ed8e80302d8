/*
 * Reads when this process started from its /proc/self/stat record and turns that into the
 * milliseconds elapsed since, using the boot-time clock as the common base.
 */
#include "gui/process_start.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

namespace quelin::gui {

namespace {

// Fields after the command name: 3 (state) ... 22 (starttime).
constexpr int kFieldsBeforeStartTime = 22 - 3;

}  // namespace

std::optional<std::uint64_t> startTicksFromStat(std::string_view statLine) {
  const std::size_t nameEnd = statLine.rfind(')');
  if (nameEnd == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view rest = statLine.substr(nameEnd + 1);
  // Field 0 here is the state (field 3 of the record) and field 19 is the start time (field 22),
  // so the loop skips 19 blank-separated fields and parses the next one.
  for (int field = 0; field <= kFieldsBeforeStartTime; ++field) {
    const std::size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
      return std::nullopt;
    }
    rest = rest.substr(begin);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (field == kFieldsBeforeStartTime) {
      std::uint64_t ticks = 0;
      const std::string_view text = rest.substr(0, end);
      const auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), ticks);
      // A field with anything after its digits is rejected, not cut short.
      if (failure != std::errc() || stop != text.data() + text.size()) {
        return std::nullopt;
      }
      return ticks;
    }
    rest = rest.substr(end);
  }
  return std::nullopt;
}

std::optional<double> millisecondsSinceProcessStart() {
  std::ifstream file("/proc/self/stat");
  std::string line;
  if (!std::getline(file, line)) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> startTicks = startTicksFromStat(line);
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  // If any of the three sources fails, the result is nullopt rather than a guess.
  if (!startTicks || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
    return std::nullopt;
  }
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  // Example: 250 ticks at 100 per second is 2500 ms after boot; with the clock at 2700 ms the
  // result is 200 ms.
  return nowMs - static_cast<double>(*startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
}

}  // namespace quelin::gui
