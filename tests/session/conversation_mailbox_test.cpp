#include <gtest/gtest.h>

#include <vector>

#include "session/conversation.h"

namespace quelin::session {
namespace {

// One frame per tick goes to the page and is consumed after it, unless the page emptied the
// mailbox itself before its last request: then the answer that came meanwhile waits for the
// next tick.
TEST(ConversationMailbox, AFrameIsConsumedAfterThePageUnlessThePageMadeRoomForTheAnswer) {
  SessionState state;
  PageRegistry pages;
  bool makeRoom = false;
  std::vector<std::int32_t> handled;
  PageHandlers handlers;
  handlers.converses = true;
  handlers.onFrame = [&](const Frame& frame) {
    handled.push_back(frame.word1);
    if (makeRoom) {
      state.mailbox.release();
    }
    state.mailbox.post(Frame{0, frame.word1 + 1, 0});  // the answer, arriving before the tick ends
  };
  pages.add(3, std::move(handlers));
  Conversation conversation(state, pages);
  state.activePage.store(3);

  state.mailbox.post(Frame{0, 10, 0});
  conversation.tick();
  EXPECT_FALSE(state.mailbox.peek().has_value()) << "the mailbox was full: the early answer is lost";

  makeRoom = true;
  state.mailbox.post(Frame{0, 20, 0});
  conversation.tick();
  conversation.tick();
  EXPECT_EQ(handled, (std::vector<std::int32_t>{10, 20, 21}));
}

}  // namespace
}  // namespace quelin::session
