#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "protocol/frame.h"

namespace quelin::sim {

// The shapes a live stream takes: the volume input's sweeps (cmdSetMode mode 1), and the pitch
// input's roll columns at the slowest time base or its snapshots at the faster ones (mode 2).
enum class StreamForm { None, VolumeSweeps, PitchColumns, PitchSnapshots };

// Where the running stream stands. The stream is sent in groups (a sweep or a snapshot: a header
// and its samples; a roll column alone), one frame per slot of line time, each group generated
// when its first slot comes, so that it shows the signal and the settings of that moment.
struct StreamSchedule {
  StreamForm form = StreamForm::None;
  std::uint16_t pitchRate = 0;               // Data3 of the last mode 2 request
  std::chrono::nanoseconds sinceRenewal{0};  // since the last cmdSetMode that asked for it
  std::chrono::nanoseconds carried{0};       // time short of a whole slot, kept for the next poll
  std::uint32_t slotInGroup = 0;             // the next slot of the group
  std::vector<FrameBytes> group;             // the frames of the group being sent
  double beatPhase = 0.0;                    // of the pitch signal, in turns, kept between groups

  bool running() const { return form != StreamForm::None; }
};

}  // namespace quelin::sim
