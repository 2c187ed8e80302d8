#pragma once

#include <cstdint>

#include "link/session_state.h"
#include "session/page_registry.h"

namespace quelin::session {

// Silent ticks after which the instrument counts as gone.
inline constexpr std::int32_t kSilenceLimit = 30;
inline constexpr std::int32_t kVolumeSilenceLimit = 20;
// Streaming pages ask for the stream again whenever the tick counter's low four bits are 0.
inline constexpr std::int32_t kStreamRequestMask = 15;
// The state a conversation starts over in; the keep-alive ping sets it.
inline constexpr std::int32_t kHandshakeState = 0;

// The conversation engine: at each tick it serves the page shown (activePage) from the
// registry. For a conversing page it counts the silent tick, and past the limit lets the page
// show the loss and pings every tick until the instrument answers; then it hands the page at
// most one frame out of the mailbox, which is consumed whether or not the state expected it.
class Conversation {
 public:
  Conversation(SessionState& state, const PageRegistry& pages) : state_(state), pages_(pages) {}

  void tick();

  // A page change or restart: the conversation starts over, and the next tick of a conversing
  // page shows the loss once and pings (idleTicks parked at the forced-silence value).
  void startOver(std::int32_t page);
  void forceHandshake() { state_.idleTicks.store(kForcedSilence); }

  // Counts one silent tick against `limit`; true once past it. Past the limit idleTicks stays
  // just above it, so every further silent tick counts again.
  bool countSilentTick(std::int32_t limit);

 private:
  void serveConversingPage(const PageHandlers& page);
  void keepAlive();

  SessionState& state_;
  const PageRegistry& pages_;
};

}  // namespace quelin::session
