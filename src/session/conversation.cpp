/*
 * Runs each tick against the registry entry for activePage. An unknown page does nothing, a page
 * that does not converse gets its onTick, and a conversing page goes through serveConversingPage.
 * keepAlive and startOver both put processState back to kHandshakeState and empty the mailbox, so
 * whatever arrives next is read as the answer to the handshake.
 */
#include "session/conversation.h"

#include "link/frame_sender.h"
#include "protocol/commands.h"

namespace quelin::session {

void Conversation::tick() {
  const PageHandlers* page = pages_.find(state_.activePage.load());
  if (page == nullptr) {
    return;
  }
  if (page->converses) {
    serveConversingPage(*page);
  } else if (page->onTick) {
    page->onTick();
  }
}

void Conversation::serveConversingPage(const PageHandlers& page) {
  if (countSilentTick(kSilenceLimit)) {
    if (page.onSilence) {
      page.onSilence();
    }
    keepAlive();
  }
  if (const auto frame = state_.mailbox.peek()) {
    const std::uint64_t releasesBefore = state_.mailbox.releaseCount();
    state_.mailbox.setHandling(true);
    if (page.onFrame) {
      page.onFrame(*frame);
    }
    state_.mailbox.setHandling(false);
    // A handler that sent a request may already have its answer waiting, for the next tick.
    if (state_.mailbox.releaseCount() == releasesBefore) {
      state_.mailbox.release();
    }
  }
}

void Conversation::keepAlive() {
  sendCommandAndSetState(state_, cmd::cmdPing(), kHandshakeState);
  state_.mailbox.release();  // a reply that raced with the silence is dropped
}

bool Conversation::countSilentTick(std::int32_t limit) {
  // fetch_add returns the old count, so adding 1 gives this tick's count. With limit 30, ticks 1
  // to 30 return false and the 31st reports silence.
  if (state_.idleTicks.fetch_add(1) + 1 <= limit) {
    return false;
  }
  state_.idleTicks.store(limit + 1);
  return true;
}

void Conversation::startOver(std::int32_t page) {
  state_.activePage.store(page);
  state_.mailbox.release();
  state_.processState.store(kHandshakeState);
}

}  // namespace quelin::session
