/*
 * Turns the General Info page's reply fields into panel text: serial id groups as hex words, the
 * firmware version from data4 and data3's two bytes, named attack levels, and the output volume as
 * a percentage with a mute flag.
 */
#include "form/pages/general_info_text.h"

#include "model/serial_name.h"

namespace quelin {

namespace {
constexpr std::int32_t kMuteBit = 0x8000;
constexpr std::int32_t kFullScale = 4095;
}  // namespace

std::string untilFirstZero(const std::string& text) {
  // With no zero byte, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

std::string serialIdLowText(const Frame& frame) {
  return hexWord(frame.data4()) + "-" + hexWord(frame.data3()) + "-" + hexWord(frame.data2()) + "-" +
         hexWord(frame.data1());
}

std::string serialIdHighText(const Frame& frame) {
  return hexWord(frame.data2()) + "-" + hexWord(frame.data1()) + "-";
}

std::string firmwareVersionText(const Frame& frame) {
  // data4 1 with data3 0x0503 gives "1.5 (rev.3)"; the low byte is the revision.
  std::string text = std::to_string(frame.data4()) + "." + std::to_string((frame.data3() >> 8) & 0xFF);
  const std::int32_t revision = frame.data3() & 0xFF;
  if (revision != 0) {
    text += " (rev." + std::to_string(revision) + ")";
  }
  return text;
}

std::string attackText(std::int32_t attack) {
  static const char* const kNames[] = {"(\"none\")", "(\"Low\")", "(\"Middle\")", "(\"Highest\")"};
  const std::string name = attack >= 0 && attack < 4 ? kNames[attack] : "";
  return "\"" + std::to_string(attack) + "\" " + name;
}

std::string currentVoiceText(std::int32_t voice, std::int32_t ticks) {
  return "\"" + std::to_string(voice) + "\" (" + std::to_string(ticks) + " ticks)";
}

std::string outputVolumeText(std::int32_t volume, std::int32_t pitchAndMute) {
  // Integer division rounds down: volume 2048 gives 204800 / 4095 = 50%.
  std::string text = std::to_string(volume * 100 / kFullScale) + "%";
  if ((pitchAndMute & kMuteBit) != 0) {
    text += " - Mute";
  }
  return text;
}

}  // namespace quelin
