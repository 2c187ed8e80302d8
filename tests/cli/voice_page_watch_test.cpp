#include "cli/voice_page_watch.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

// A page seen tick by tick: its state and whether the status shows the silence.
struct Tick {
  std::int32_t state;
  bool silence = false;
};

VoicePageWatch watched(std::int32_t start, const std::vector<Tick>& ticks) {
  VoicePageWatch watch(start);
  for (const Tick& tick : ticks) {
    watch.afterTick(tick.state, tick.silence);
  }
  return watch;
}

TEST(VoicePageWatch, CountsTheRoundsOfThePollSinceThePageCameBackToIt) {
  struct Case {
    const char* what;
    std::int32_t start;
    std::vector<Tick> ticks;
    int rounds;
  };
  const Case cases[] = {
      {"a round started in its middle counts once it is back at the status", 11, {{12}, {10}}, 1},
      {"two rounds", 10, {{11}, {12}, {10}, {11}, {12}, {10}}, 2},
      {"not yet round", 10, {{11}, {12}}, 0},
      {"a re-read starts the count over", 10, {{11}, {12}, {10}, {0}, {1}, {2}, {3}, {60}, {61}, {10}}, 0},
      {"after the re-read", 100, {{1}, {3}, {60}, {61}, {10}, {11}, {12}, {10}}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(watched(c.start, c.ticks).roundsInRing(), c.rounds) << c.what;
  }
}

TEST(VoicePageWatch, AProcessCutOffBySilenceHasBeenAbandoned) {
  // The voice write (40) went out, then the reload (100) took its reply: the process ran.
  const VoicePageWatch ran = watched(40, {{100}, {1}, {0, true}, {0, true}, {1}});
  EXPECT_TRUE(ran.silenced());
  EXPECT_TRUE(ran.visitedBeforeSilence(100));

  // The silence came before the reply: the window dropped the write, and the new handshake
  // passes other states than the process did.
  const VoicePageWatch cut = watched(40, {{40}, {0, true}, {0, true}, {1}, {100}});
  EXPECT_TRUE(cut.visited(100));
  EXPECT_FALSE(cut.visitedBeforeSilence(100));

  const VoicePageWatch quiet = watched(40, {{100}});
  EXPECT_FALSE(quiet.silenced());
  EXPECT_TRUE(quiet.visitedBeforeSilence(100));
  EXPECT_TRUE(quiet.visited(40));
}

}  // namespace
}  // namespace quelin::cli
