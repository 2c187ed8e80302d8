#pragma once

#include <cstdint>

#include "session/mailbox.h"

namespace quelin {

class TForm1;

namespace page {
// What the timer serves: the index of the page shown, or the pitch page while it streams.
inline constexpr std::int32_t kGeneralInfo = 0;
inline constexpr std::int32_t kVolumeInput = 1;
inline constexpr std::int32_t kPitchInput = 2;
inline constexpr std::int32_t kOutputs = 3;
inline constexpr std::int32_t kVoiceManager = 4;
inline constexpr std::int32_t kMisc = 5;
inline constexpr std::int32_t kPitchStreaming = 22;
}  // namespace page

namespace link {
// Silent ticks after which the instrument counts as gone, and the values idleTicks is parked at.
inline constexpr std::int32_t kSilenceLimit = 30;
inline constexpr std::int32_t kVolumeSilenceLimit = 20;
using quelin::kForcedSilence;
// Pages that stream ask for the stream again whenever the tick counter's low four bits are 0.
inline constexpr std::int32_t kStreamRequestMask = 15;
}  // namespace link

// The link watchdog of the pages that hold a conversation (General Info, Pitch Input, Outputs,
// Voice Manager): counts a silent tick and, past the limit, shows the loss and pings every tick.
void runWatchdog(TForm1& form);

// Status strip texts shared by the pages.
void showConnected(TForm1& form);
void showDisconnected(TForm1& form);

// One step of each page's state machine, for the frame waiting in the mailbox.
void serveGeneralInfo(TForm1& form, const MailboxFrame& frame);
void servePitchInput(TForm1& form, const MailboxFrame& frame);
void serveOutputs(TForm1& form, const MailboxFrame& frame);

// The streaming pages: no handshake, the stream itself is the sign of life.
void serveVolumeInput(TForm1& form);
void servePitchStreaming(TForm1& form);

}  // namespace quelin
