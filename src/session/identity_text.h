#pragma once

#include <cstdint>
#include <string>

#include "session/mailbox.h"

namespace quelin {

// How the General Info page reads the instrument's replies.

// The eight bytes of a reply, Data1 low byte first, zero bytes included.
std::string frameBytesText(const MailboxFrame& frame);
// Text as a panel shows it: up to the first zero byte.
std::string untilFirstZero(const std::string& text);
// A 32-bit word from its low and high halves.
std::uint32_t wordOf(std::int32_t low, std::int32_t high);

// Serial id groups, most significant first: "DDDD-CCCC-BBBB-AAAA" from the first reply, and
// "FFFF-EEEE-" from the second, which goes in front.
std::string serialIdLowText(const MailboxFrame& frame);
std::string serialIdHighText(const MailboxFrame& frame);

// "1.5", or "1.5 (rev.3)" when the revision is not 0.
std::string firmwareVersionText(const MailboxFrame& frame);

struct ClockReading {
  float refClock = 0;         // the reference clock count
  float beatOffset = 0;       // reference oscillator frequency in Hz
  float secondFrequency = 0;  // the second clock frequency in Hz
};
// A divider of 0 is replaced by 0x7FFF7FFF so that nothing divides by zero.
ClockReading readClock(const MailboxFrame& frame);
float refClockFrom(const MailboxFrame& frame);
float halfRate(float refClock, std::int32_t divider);

// '"2" ("Middle")', or '"7" ' for a level without a name.
std::string attackText(std::int32_t attack);
// '"5" (120 ticks)'.
std::string currentVoiceText(std::int32_t voice, std::int32_t ticks);
// "100%", followed by " - Mute" when the mute bit is set.
std::string outputVolumeText(std::int32_t volume, std::int32_t pitchAndMute);

}  // namespace quelin
