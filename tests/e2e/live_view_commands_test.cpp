// quelinctl's live views against quelin-sim on a pseudo-terminal paced as a 38400-baud line: the
// pictures and values of a streaming instrument, and "Disconnected!" with the picture file left
// alone when the stream does not come or its sweeps are refused.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/simulator_session.h"
#include "support/png_size.h"

namespace quelin {
namespace {

// Limit for each quelinctl run; the views here stream for only one or 1.5 seconds.
constexpr std::chrono::seconds kLimit{30};
using testing::pngSize;

class LiveViewCommands : public testing::SimulatorSession {
 protected:
  LiveViewCommands() : SimulatorSession("quelin_e2e_live_views", kLimit) {}
};

TEST_F(LiveViewCommands, BothViewsDrawTheStreamingInstrument) {
  std::string pty;
  const auto sim = startSimulator(pty, {"--pace"});
  ASSERT_FALSE(pty.empty()) << sim->err;

  const Run volume = quelinctl({"--port", pty, "view", "volume", "--png", file("v.png"), "--seconds", "1.5"});
  ASSERT_EQ(volume.status, 0) << volume.err;
  EXPECT_TRUE(volume.out.starts_with("ADC value: ")) << volume.out;
  // "- - -" is the shown value when no reading came, so this proves at least one ADC value arrived
  // during the 1.5 seconds.
  EXPECT_EQ(volume.out.find("ADC value: - - -"), std::string::npos) << volume.out;
  EXPECT_NE(volume.out.find("\nPhase delay: 11\n"), std::string::npos) << volume.out;
  // The volume picture comes out square, 256 by 256.
  EXPECT_EQ(pngSize(fileBytes(file("v.png"))), (std::pair<int, int>{256, 256}));

  // Both time bases, 0 and 3, must give the same 254 by 256 picture.
  for (const char* timeBase : {"0", "3"}) {
    const Run pitch = quelinctl({"--port", pty, "view", "pitch", "--timebase", timeBase, "--png", file("p.png")});
    ASSERT_EQ(pitch.status, 0) << pitch.err;
    EXPECT_TRUE(pitch.out.starts_with("Audio frequency: ")) << pitch.out;
    EXPECT_TRUE(pitch.out.ends_with(" Hz\n")) << pitch.out;
    EXPECT_EQ(pngSize(fileBytes(file("p.png"))), (std::pair<int, int>{254, 256}));
  }
}

TEST_F(LiveViewCommands, NoStreamOrRefusedSweepsIsDisconnectedAndLeavesTheFileAlone) {
  struct Case {
    std::vector<std::string> simOptions;
    std::vector<std::string> view;
  };
  // Two cases with no stream at all, and one where the simulator spoils the sweep header at an
  // interval of 1.
  const Case cases[] = {
      {{"--no-streams"}, {"view", "volume"}},
      {{"--no-streams"}, {"view", "pitch"}},
      {{"--bad-volume-header-every", "1"}, {"view", "volume"}},
  };
  for (const Case& c : cases) {
    // Labels a failure with the option and the view, for example "--no-streams pitch".
    SCOPED_TRACE(c.simOptions.front() + " " + c.view.back());
    std::string pty;
    const auto sim = startSimulator(pty, c.simOptions);
    ASSERT_FALSE(pty.empty()) << sim->err;
    // Rewritten for every case, so the final comparison is against known bytes even if an earlier
    // case had changed the file.
    std::ofstream(file("kept.png"), std::ios::binary) << "a picture saved before";
    std::vector<std::string> command = {"--port", pty};
    command.insert(command.end(), c.view.begin(), c.view.end());
    command.insert(command.end(), {"--png", file("kept.png"), "--seconds", "1"});
    const Run run = quelinctl(command);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Disconnected!\n");
    EXPECT_EQ(run.out, "");
    // A failed view must neither truncate nor replace the picture already on disk.
    EXPECT_EQ(fileBytes(file("kept.png")), "a picture saved before");
  }
}

}  // namespace
}  // namespace quelin
