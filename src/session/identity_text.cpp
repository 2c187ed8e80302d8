/*
 * Turns the four 16-bit halves of a reply frame into the texts and numbers that the page handlers
 * show: raw bytes, hex serial groups, a version string, clock rates and status labels. Only the
 * low 16 bits of each Data field are used as bytes.
 */
#include "session/identity_text.h"

#include "app/serial_name.h"

namespace quelin {

namespace {
// Stands in for a divider of 0.
constexpr std::int32_t kDividerForZero = 0x7FFF7FFF;
constexpr std::int32_t kMuteBit = 0x8000;
constexpr std::int32_t kFullScale = 4095;
}  // namespace

std::string frameBytesText(const MailboxFrame& frame) {
  std::string text;
  for (std::int32_t half : {frame.data1, frame.data2, frame.data3, frame.data4}) {
    // The low byte comes before the high byte, so Data1 = 0x4241 gives 'A' then 'B'.
    text.push_back(static_cast<char>(half & 0xFF));
    text.push_back(static_cast<char>((half >> 8) & 0xFF));
  }
  return text;
}

std::string untilFirstZero(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

std::uint32_t wordOf(std::int32_t low, std::int32_t high) {
  // The shift keeps only the low 16 bits of high, and low is masked to 16 bits. For example, low
  // 0x1234 and high 0x0001 give 0x00011234.
  return (static_cast<std::uint32_t>(high) << 16) | (static_cast<std::uint32_t>(low) & 0xFFFF);
}

std::string serialIdLowText(const MailboxFrame& frame) {
  return hexWord(frame.data4) + "-" + hexWord(frame.data3) + "-" + hexWord(frame.data2) + "-" + hexWord(frame.data1);
}

std::string serialIdHighText(const MailboxFrame& frame) {
  return hexWord(frame.data2) + "-" + hexWord(frame.data1) + "-";
}

std::string firmwareVersionText(const MailboxFrame& frame) {
  std::string text = std::to_string(frame.data4) + "." + std::to_string((frame.data3 >> 8) & 0xFF);
  const std::int32_t revision = frame.data3 & 0xFF;
  if (revision != 0) {
    text += " (rev." + std::to_string(revision) + ")";
  }
  return text;
}

float refClockFrom(const MailboxFrame& frame) {
  return static_cast<float>(static_cast<std::int32_t>(wordOf(frame.data1, frame.data2)));
}

float halfRate(float refClock, std::int32_t divider) {
  // Returns half of refClock per divider. For example, refClock 8,000,000 with divider 4 gives
  // 1,000,000.
  return refClock / static_cast<float>(divider == 0 ? kDividerForZero : divider) * 0.5f;
}

ClockReading readClock(const MailboxFrame& frame) {
  ClockReading reading;
  reading.refClock = refClockFrom(frame);
  reading.beatOffset = halfRate(reading.refClock, frame.data3);
  reading.secondFrequency = halfRate(reading.refClock, frame.data4);
  return reading;
}

std::string attackText(std::int32_t attack) {
  static const char* const kNames[] = {"(\"none\")", "(\"Low\")", "(\"Middle\")", "(\"Highest\")"};
  // Levels outside 0 to 3 get no name, only the quoted number.
  const std::string name = attack >= 0 && attack < 4 ? kNames[attack] : "";
  return "\"" + std::to_string(attack) + "\" " + name;
}

std::string currentVoiceText(std::int32_t voice, std::int32_t ticks) {
  return "\"" + std::to_string(voice) + "\" (" + std::to_string(ticks) + " ticks)";
}

std::string outputVolumeText(std::int32_t volume, std::int32_t pitchAndMute) {
  // Integer scaling against 4095: 4095 gives 100% and 2048 gives 50%.
  std::string text = std::to_string(volume * 100 / kFullScale) + "%";
  if ((pitchAndMute & kMuteBit) != 0) {
    text += " - Mute";
  }
  return text;
}

}  // namespace quelin
