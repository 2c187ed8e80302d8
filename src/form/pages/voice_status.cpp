/*
 * Helpers that several Voice Manager states share. They take a status reply's voice and attack
 * into the control tags and radio buttons, and rebuild the table tabs from the reported table
 * count. They also format the levels reply's volume, pitch and nearest note, and read its mute
 * bit.
 */
#include "form/pages/voice_status.h"

#include <algorithm>
#include <array>

#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "model/number_text.h"

namespace quelin {

namespace {

constexpr std::int32_t kHighestVoice = kVoiceCount - 1;
constexpr std::int32_t kHighestAttack = kAttackLevelCount - 1;
constexpr std::int32_t kMostTables = 42;

constexpr std::uint16_t kMuteBit = 0x8000;
constexpr std::uint16_t kPitchMask = 0x7FFF;
constexpr int kStepsPerSemitone = 256;
constexpr int kSemitonesPerOctave = 12;
constexpr std::array<const char*, kSemitonesPerOctave> kNoteNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                                  "F#", "G",  "G#", "A",  "A#", "B"};

}  // namespace

std::int32_t takeReportedVoiceAndAttack(TForm1& form, const Frame& status) {
  // Only an upper bound is applied, so a reported voice or attack past the last level indexes the
  // last radio button.
  const std::int32_t voice = std::min<std::int32_t>(status.data3(), kHighestVoice);
  const std::int32_t attack = std::min<std::int32_t>(status.data4(), kHighestAttack);
  form.GroupBox4.setTag(voice);
  form.GroupBox11.setTag(attack);
  form.voiceButtons()[static_cast<std::size_t>(voice)]->setChecked(true);
  form.attackButtons()[static_cast<std::size_t>(attack)]->setChecked(true);
  return voice;
}

void rebuildTableTabs(TForm1& form, std::int32_t reportedCount) {
  // The lower bound of 1 keeps count - 1 a valid tab index below.
  const std::int32_t count = std::clamp<std::int32_t>(reportedCount, 1, kMostTables);
  const int chosen = form.TabControl1.itemIndex();
  std::vector<std::string> captions;
  for (std::int32_t table = 0; table < count; ++table) {
    captions.push_back(std::to_string(table));
  }
  form.TabControl1.setItems(std::move(captions));
  // A chosen index below count is kept; for example, chosen 5 with count 3 gives index 2.
  form.TabControl1.setItemIndex(chosen < count ? chosen : count - 1);
}

void hideValueEditors(TForm1& form) {
  form.Panel21.hide();
  form.Edit32.hide();
  form.Edit33.hide();
}

std::string levelsText(std::uint16_t outputVolume, std::uint16_t pitchWord) {
  const int pitch = pitchWord & kPitchMask;
  // Adding half a semitone rounds to the nearest one: pitch 15400 gives (15400 + 128) / 256 = 60,
  // which is octave 5, note 0, shown as "C5".
  const int semitone = (pitch + kStepsPerSemitone / 2) / kStepsPerSemitone;
  const int octave = semitone / kSemitonesPerOctave;
  const int note = semitone - kSemitonesPerOctave * octave;
  // The volume word is scaled from 0..4095 to a percentage, so 2048 shows as 50.
  return " Volume= " + std::to_string(outputVolume * 100 / 4095) +
         "%    Pitch= " + fixedNotation(static_cast<double>(pitch) / kStepsPerSemitone, 8, 2) + "  (\"" +
         kNoteNames[static_cast<std::size_t>(note)] + std::to_string(octave) + "\")";
}

bool isMuted(std::uint16_t pitchWord) {
  return (pitchWord & kMuteBit) != 0;
}

}  // namespace quelin
