#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "link/auto_reset_event.h"
#include "link/link.h"
#include "link/mailbox.h"
#include "link/stream_channels.h"

namespace quelin {

// What the last stream header announced (streamMode).
enum StreamMode : std::int32_t { kNoStream = 0, kVolumeSweeps = 1, kPitchSnapshots = 2, kPitchColumns = 3 };

// idleTicks at or above this is a forced silence that only the timer ends: received frames do
// not reset it, and the next tick of a served page starts a new handshake.
inline constexpr std::int32_t kForcedSilence = 200;
// idleTicks after a volume sweep header with a broken delay check: the volume view stays
// stopped until its page is entered again.
inline constexpr std::int32_t kRefusedSweepSilence = 999;

// The one record shared by the window's handlers, the 10 ms timer, the receive side (serial
// reader thread or MIDI service thread) and the display thread. Everything the receive side
// writes or reads is atomic; the sample buffers are read by the main thread without
// synchronisation on purpose (a redraw may show a half that is being refilled), so their
// entries are relaxed atomics rather than locked.
struct SessionState {
  SessionState() = default;
  SessionState(const SessionState&) = delete;
  SessionState& operator=(const SessionState&) = delete;

  // --- Transport: the open port (owned by the port layer), portKind and writeTimedOut ---
  Link link;
  // Received frames are acted on only while this is 1.
  std::atomic<std::uint8_t> inputEnabled{0};
  // Wakes the display thread (MyThread1) when pitch stream data has arrived.
  AutoResetEvent displayEvent;

  // --- Session and the one-frame mailbox ---
  std::atomic<std::int32_t> activePage{0};
  std::atomic<std::int32_t> processState{0};
  std::atomic<std::int32_t> idleTicks{0};
  Mailbox mailbox;

  // --- Streams and measurements ---
  std::atomic<std::int32_t> streamMode{0};
  SampleDoubleBuffer samples;
  std::atomic<std::uint16_t> settleFrames{0};
  std::atomic<std::uint16_t> reportedDelay{0};
  std::atomic<std::uint16_t> levelMarkLow{0};
  std::atomic<std::uint16_t> levelMarkHigh{0};
  std::atomic<std::int32_t> pitchValue{0};
  std::atomic<float> beatFrequency{0.0f};
  PitchColumnRing pitchColumns;
  std::atomic<std::int64_t> frameInterval{0};
  std::atomic<std::int64_t> lastFrameTime{0};
  std::int64_t perfFrequency = 0;
  std::atomic<float> refClock{0.0f};
  std::atomic<float> beatOffset{0.0f};
  TableBuffer table;

  // --- Block writes (main thread) ---
  // The next tableBuffer value to send (table and configuration writes), or the firmware block
  // being sent; and the checksum of the block last sent, which the instrument must echo.
  std::int32_t sendCursor = 0;
  std::uint32_t blockChecksum = 0;

  // --- Identity and monitor (main thread) ---
  std::array<std::uint8_t, 12> serialIdBytes{};
  std::int32_t viewDelay = 0;
  std::int32_t deviceMode = -1;
  std::string identityText;
  std::int16_t drawnHalf = 0;
  std::atomic<std::int32_t> clearPitchView{0};
  std::array<std::int32_t, 4> timeBaseRates{59, 655, 6554, 65535};
  // Performance counter at the start of the current tick, for the tick-duration display.
  std::int64_t tickStartTime = 0;
};

}  // namespace quelin
