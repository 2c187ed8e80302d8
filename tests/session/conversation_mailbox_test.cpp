#include <gtest/gtest.h>

#include <vector>

#include "link/frame_sender.h"
#include "session/conversation.h"

namespace quelin::session {
namespace {

// An instrument that answers every request at once, before the tick that sent it has ended:
// the answer carries the request's Data1 + 1000.
struct AtOnceInstrument : FramePort {
  SessionState* state = nullptr;
  SendOutcome send(const FrameBytes& bytes) override {
    state->mailbox.post(Frame{0, decodeFrame(bytes)->data1() + 1000, 0});
    return SendOutcome::Taken;
  }
};

// One frame per tick goes to the page and is consumed after it. Requests the page makes empty
// the mailbox as they go, so the answer to the last one is kept for the next tick however soon it
// comes, and answers to earlier ones give way to it.
TEST(ConversationMailbox, TheAnswerToTheLastRequestOfATickIsKept) {
  SessionState state;
  AtOnceInstrument instrument;
  instrument.state = &state;
  state.link.setPort(&instrument);
  state.link.portKind.store(PortKind::Serial);

  PageRegistry pages;
  int requests = 0;
  std::vector<std::int32_t> handled;
  PageHandlers handlers;
  handlers.converses = true;
  handlers.onFrame = [&](const Frame& frame) {
    handled.push_back(frame.data1());
    for (int i = 1; i <= requests; ++i) {
      sendCommand(state, 0, i, 0, 0, 0);
    }
  };
  pages.add(3, std::move(handlers));
  Conversation conversation(state, pages);
  state.activePage.store(3);

  state.mailbox.post(Frame{0, 10, 0});
  conversation.tick();
  EXPECT_FALSE(state.mailbox.peek().has_value()) << "a frame handled without a request is consumed";

  requests = 3;
  state.mailbox.post(Frame{0, 20, 0});
  conversation.tick();
  conversation.tick();
  EXPECT_EQ(handled, (std::vector<std::int32_t>{10, 20, 1003}));

  // Outside a handler, a reply waiting for its tick is not pushed out by a request.
  requests = 0;
  state.mailbox.release();
  state.mailbox.post(Frame{0, 30, 0});
  sendCommand(state, 0, 7, 0, 0, 0);
  EXPECT_EQ(state.mailbox.peek()->data1(), 30);
}

}  // namespace
}  // namespace quelin::session
