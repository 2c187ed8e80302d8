#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "link/session_state.h"
#include "protocol/block_transfer.h"

namespace quelin::session {

// Value k (0..1023) of the block being sent.
using BlockValueSource = std::function<std::uint16_t(std::size_t k)>;
// Runs after frame i (0..254) has gone out, and for the last frame (255) just before it goes: a
// transfer's progress bar follows the frames, so that the window shows progress while the block
// holds the main thread, and nothing slow follows the frame whose answer the next tick awaits.
using AfterFrame = std::function<void(std::size_t frame)>;

// Sends one block: 256 data frames (first, middle..., last) in one go, nothing awaited, four
// values of the source each. Keeps the running checksum in blockChecksum, which the
// instrument's answer to the last frame must match.
void sendBlock(SessionState& state, const BlockValueSource& valueAt, const AfterFrame& afterFrame);

// The table and configuration writes send tableBuffer from sendCursor on; sendCursor moves
// four values with every frame, and `progress` gets it after each frame.
void sendBufferBlock(SessionState& state, const std::function<void(std::int32_t sendCursor)>& progress);

// The number of the block a buffer write sent last, within its target (0..3).
std::int32_t bufferBlockSent(const SessionState& state);

// The share of `total` values sent or received, in whole percent.
inline int percentOf(std::int32_t done, std::int32_t total) {
  return static_cast<int>(static_cast<std::int64_t>(done) * 100 / total);
}

}  // namespace quelin::session
