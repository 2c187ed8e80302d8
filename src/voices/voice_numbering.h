#pragma once

#include <array>
#include <string_view>

namespace quelin {

// The instrument's twelve voices 0..11 and its four volume attack levels 0..3. The "+" and "-"
// buttons step through them in a ring.

inline constexpr int kVoiceCount = 12;
inline constexpr int kAttackLevelCount = 4;

// Captions of the attack radio buttons, level 0 first.
inline constexpr std::array<std::string_view, kAttackLevelCount> kAttackCaptions{"N (None)", "1  (Low)", "2  (Middle)",
                                                                                 "3  (Highest)"};

// 0 after 11, and 11 below 0.
int nextVoice(int voice);
int previousVoice(int voice);
// 0 after 3, and 3 below 0.
int nextAttack(int attack);
int previousAttack(int attack);

}  // namespace quelin
