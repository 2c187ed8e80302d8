#pragma once

#include <cstdint>
#include <string>

#include "protocol/frame.h"

namespace quelin {

class TForm1;

// Pieces of the Voice Manager page that several of its states share.

// The status reply's voice (Data3, at most 11) and attack (Data4, at most 3) become the page's
// current voice and attack, and their radio buttons are checked. Returns the voice.
std::int32_t takeReportedVoiceAndAttack(TForm1& form, const Frame& status);

// The tabs of the table area from the instrument's table count (Data1 of the status, limited
// to 1..42): captions "0", "1", ...; the chosen tab stays when it still exists, else the last.
void rebuildTableTabs(TForm1& form, std::int32_t reportedCount);

// The value panel and the in-place value editors go away (nothing or another row is chosen).
void hideValueEditors(TForm1& form);

// The live levels in the status strip: " Volume= 50%    Pitch= 60.00  ("C5")". The pitch word
// is Data4 of the levels reply: bits 0..14 the pitch in 1/256 semitone, bit 15 the mute.
std::string levelsText(std::uint16_t outputVolume, std::uint16_t pitchWord);
bool isMuted(std::uint16_t pitchWord);

}  // namespace quelin
