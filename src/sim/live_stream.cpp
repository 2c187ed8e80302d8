#include "sim/live_stream.h"

#include <algorithm>

#include "protocol/commands.h"
#include "sim/pitch_stream.h"
#include "sim/volume_sweep.h"

namespace quelin::sim {

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Volume sweeps back to back (198 ms a sweep); a roll column every 10 ms; a snapshot's frames
// back to back and then a pause, four snapshots a second.
constexpr milliseconds kVolumeSlot{6};
constexpr milliseconds kSnapshotSlot{6};
constexpr std::uint32_t kSnapshotSlots = 42;

StreamForm formOf(std::uint16_t mode, std::uint16_t rate) {
  if (mode == cmd::kModeVolumeStream) {
    return StreamForm::VolumeSweeps;
  }
  return rate <= kRollRate ? StreamForm::PitchColumns : StreamForm::PitchSnapshots;
}

std::vector<FrameBytes> nextGroup(InstrumentState& state, nanoseconds at) {
  switch (state.stream.form) {
    case StreamForm::VolumeSweeps:
      return volumeSweep(state, at);
    case StreamForm::PitchColumns:
      return {pitchColumn(state, at)};
    case StreamForm::PitchSnapshots:
      return pitchSnapshot(state, at, state.stream.pitchRate);
    case StreamForm::None:
      break;
  }
  return {};
}

// One slot of line time ending at `at`: the frame of the group that is due, if any.
void runSlot(InstrumentState& state, nanoseconds at, std::uint32_t slotsPerGroup, std::vector<FrameBytes>& out) {
  StreamSchedule& stream = state.stream;
  if (stream.slotInGroup == 0) {
    stream.group = nextGroup(state, at);
  }
  if (stream.slotInGroup < stream.group.size()) {
    out.push_back(stream.group[stream.slotInGroup]);
  }
  stream.slotInGroup = (stream.slotInGroup + 1) % slotsPerGroup;
}

}  // namespace

StreamTiming streamTiming(StreamForm form) {
  switch (form) {
    case StreamForm::VolumeSweeps:
      return {kVolumeSlot, static_cast<std::uint32_t>(kSweepFrames)};
    case StreamForm::PitchColumns:
      return {kColumnTime, 1};
    case StreamForm::PitchSnapshots:
      return {kSnapshotSlot, kSnapshotSlots};
    case StreamForm::None:
      break;
  }
  return {kVolumeSlot, 1};
}

void requestStream(InstrumentState& state, std::uint16_t mode, std::uint16_t rate) {
  if (state.streamFaults.noStreams) {
    stopStream(state);
    return;
  }
  const StreamForm form = formOf(mode, rate);
  if (form != state.stream.form) {
    stopStream(state);
    state.stream.form = form;
  }
  state.stream.pitchRate = rate;
  state.stream.sinceRenewal = nanoseconds::zero();
}

void stopStream(InstrumentState& state) {
  // The pitch signal's phase goes on; everything else starts afresh.
  const double phase = state.stream.beatPhase;
  state.stream = StreamSchedule{};
  state.stream.beatPhase = phase;
}

std::vector<FrameBytes> streamFramesDue(InstrumentState& state, nanoseconds elapsed) {
  elapsed = std::max(elapsed, nanoseconds::zero());  // time never runs back
  const nanoseconds pollStart = state.uptime;
  state.uptime += elapsed;
  StreamSchedule& stream = state.stream;
  if (!stream.running()) {
    return {};
  }
  const StreamTiming timing = streamTiming(stream.form);
  // Only the time before the renewal ran out counts.
  const nanoseconds live = std::clamp(kStreamRenewalTimeout - stream.sinceRenewal, nanoseconds::zero(), elapsed);
  stream.sinceRenewal += elapsed;
  const nanoseconds firstSlotEnd = pollStart - stream.carried + timing.slot;
  const nanoseconds budget = stream.carried + live;
  const std::int64_t slots = budget / timing.slot;
  stream.carried = budget % timing.slot;
  const std::int64_t skipped = std::max<std::int64_t>(0, slots - kStreamCatchUp / timing.slot);

  std::vector<FrameBytes> frames;
  for (std::int64_t k = skipped; k < slots; ++k) {
    runSlot(state, firstSlotEnd + k * timing.slot, timing.slotsPerGroup, frames);
  }
  if (stream.sinceRenewal >= kStreamRenewalTimeout) {
    stopStream(state);
  }
  return frames;
}

}  // namespace quelin::sim
