#include "cli/echo_watch.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

using std::chrono::milliseconds;
constexpr milliseconds kTick{10};
constexpr milliseconds kLimit{3000};

// A page seen tick by tick: its state and whether the status shows the silence.
struct Tick {
  std::int32_t state;
  bool silence;
};

class EchoWatchTest : public ::testing::Test {
 protected:
  void run(const std::vector<Tick>& ticks) {
    for (const Tick& tick : ticks) {
      now_ += kTick;
      watch_.afterTick(tick.state, tick.silence, now_);
    }
  }
  void wait(milliseconds time) {
    for (milliseconds waited{0}; waited < time; waited += kTick) {
      run({{0, true}});
    }
  }

  EchoWatch::Clock::time_point now_{};
  EchoWatch watch_{kLimit, now_};
};

TEST_F(EchoWatchTest, OverdueOnlyWhenNoEchoCameWithinTheLimit) {
  wait(kLimit - kTick);
  EXPECT_FALSE(watch_.overdue(now_));
  wait(2 * kTick);
  EXPECT_TRUE(watch_.overdue(now_));
}

TEST_F(EchoWatchTest, ALostReplyRestartsTheWaitInsteadOfEndingIt) {
  run({{0, true}, {1, true}, {2, false}, {3, false}});
  EXPECT_EQ(watch_.repliesSinceEcho(), 2);
  wait(kLimit - kTick);  // the reply to state 3 is lost: silence, pings
  EXPECT_FALSE(watch_.overdue(now_));
  run({{1, true}, {2, false}});
  EXPECT_EQ(watch_.repliesSinceEcho(), 1);
  wait(kLimit + 2 * kTick);  // the wait starts with the first silent tick
  EXPECT_TRUE(watch_.overdue(now_));
}

TEST_F(EchoWatchTest, CountsRepliesAcrossAWrapWithoutSilence) {
  // The Outputs page after its echo: each reply moves it between states 1 and 2.
  run({{1, true}, {1, true}, {2, false}, {2, false}, {1, false}, {2, false}});
  EXPECT_EQ(watch_.repliesSinceEcho(), 3);
  // A ring that ends in state 0 with the link up is not a silence.
  run({{0, false}, {1, false}});
  EXPECT_EQ(watch_.repliesSinceEcho(), 5);
  EXPECT_FALSE(watch_.overdue(now_ + 2 * kLimit));
}

}  // namespace
}  // namespace quelin::cli
