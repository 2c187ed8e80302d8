#pragma once

#include <cstdint>
#include <string>

#include "protocol/frame.h"

namespace quelin {

// The texts the General Info page shows for the instrument's replies.

// Text as a panel shows it: up to the first zero byte.
std::string untilFirstZero(const std::string& text);

// Serial id groups, most significant first: "DDDD-CCCC-BBBB-AAAA" from the first reply, and
// "FFFF-EEEE-" from the second, which goes in front.
std::string serialIdLowText(const Frame& frame);
std::string serialIdHighText(const Frame& frame);

// "1.5", or "1.5 (rev.3)" when the revision is not 0.
std::string firmwareVersionText(const Frame& frame);

// '"2" ("Middle")', or '"7" ' for a level without a name.
std::string attackText(std::int32_t attack);
// '"5" (120 ticks)'.
std::string currentVoiceText(std::int32_t voice, std::int32_t ticks);
// "100%", followed by " - Mute" when the mute bit is set.
std::string outputVolumeText(std::int32_t volume, std::int32_t pitchAndMute);

}  // namespace quelin
