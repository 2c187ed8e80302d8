#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/session_state.h"
#include "model/platform.h"

namespace quelin {

// The receive callback, shared by both transports: the MIDI service calls it for every
// system-exclusive message, the serial reader for every frame it assembled. It runs on their
// threads, so it touches SessionState through its atomics only, never blocks and takes no lock.
//
// While input is enabled it checks the frame, resets the silence count (unless the timer
// parked it at 200 or more) and sorts the frame: replies and chunk ends into the one-frame
// mailbox (dropped while the mailbox is full), stream frames into the sample buffers, the
// pitch fields and the table buffer, waking the display thread where a view has new data.
// Only the first 13 bytes count; a shorter message is no frame.
// With a protocol trace open, every message is recorded in it with what became of it.
void onMidiInput(SessionState& state, Clock& clock, const std::uint8_t* data, std::size_t size);

// A frame the serial line broke off (see FrameAssembler::brokenFrame()); only the protocol
// trace hears of it.
void onBrokenFrame(SessionState& state, std::span<const std::uint8_t> bytes);

// The beat frequency in Hz x 256 for the period count n of a pitch frame; 999999 means no signal.
float beatFrequencyOf(float beatOffset, float refClock, std::uint32_t periodCount);

}  // namespace quelin
