// Arbitrary bytes as the serial line might deliver them: fed byte by byte into the frame
// assembler, every assembled frame handed to the receive callback with a real SessionState (the
// serial reader's path), and the whole input once more as one MIDI message. What the receive
// side wrote is then taken up the way the main thread takes it: the mailbox reply as the pitch
// page's clock reading, the table buffer emptied when full, the volume sweeps with their
// resonance, the pitch roll's columns, the pitch snapshots and the audio frequency drawn on
// canvases of the window's sizes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "link/receive_path.h"
#include "link/session_state.h"
#include "model/canvas.h"
#include "model/platform.h"
#include "monitor/audio_frequency.h"
#include "monitor/pitch_roll.h"
#include "monitor/pitch_snapshot.h"
#include "monitor/pitch_view.h"
#include "monitor/resonance.h"
#include "monitor/tuning_marker.h"
#include "monitor/volume_view.h"
#include "protocol/frame_assembler.h"
#include "protocol/replies.h"

namespace quelin {

namespace {

// A performance counter that moves on by one millisecond at every reading.
class SteppingClock : public Clock {
 public:
  std::int64_t performanceCounter() override { return now_ += 1000; }
  std::int64_t performanceFrequency() override { return 1000000; }
  std::uint32_t tickCountMs() override { return static_cast<std::uint32_t>(now_ / 1000); }
  std::tm localTime() override { return {}; }

 private:
  std::int64_t now_ = 0;
};

// At 38400 baud about three frames arrive per 10 ms tick of the main thread.
constexpr int kFramesPerTick = 3;

// The main thread's side: the live views at the sizes the window gives them.
struct MainThreadViews {
  Canvas volumeView{monitor::kVolumeViewSize, monitor::kVolumeViewSize};
  Canvas resonanceMarker{monitor::kMarkerStripRight, monitor::kMarkerStripHeight};
  monitor::PitchView pitchView{254};
  Canvas pitchPanel{254, monitor::PitchBitmap::kRows};
  Canvas pitchMarker{181, monitor::kMarkerStripHeight};
  std::int16_t drawnHalf = 0;
};

using SampleSnapshot = std::array<std::int16_t, SampleDoubleBuffer::kSize>;

SampleSnapshot snapshotOf(const SampleDoubleBuffer& samples) {
  SampleSnapshot copy{};
  for (std::size_t i = 0; i < copy.size(); ++i) {
    copy[i] = samples.sampleBuffer[i].load(std::memory_order_relaxed);
  }
  return copy;
}

// The pitch page in its clock state takes whatever reply arrives as the clock reading.
void takeMailboxReply(SessionState& state) {
  if (const std::optional<Frame> reply = state.mailbox.peek()) {
    const float refClock = refClockFrom(*reply);
    state.refClock.store(refClock);
    state.beatOffset.store(halfRate(refClock, reply->data3()));
    state.mailbox.release();
  }
}

// A chunked read starts the next chunk at the buffer's beginning.
void emptyFullTable(SessionState& state) {
  if (state.table.tableFill.load() >= static_cast<std::int32_t>(TableBuffer::kSize)) {
    state.table.tableFill.store(0);
  }
}

// As the volume page draws a completed sweep.
void drawVolumeView(SessionState& state, MainThreadViews& views) {
  const std::int16_t completedHalf = state.samples.readyHalf.load();
  if (completedHalf == views.drawnHalf) {
    return;
  }
  views.drawnHalf = completedHalf;
  const std::uint16_t length = state.samples.halfLength.load();
  const std::int32_t delay = state.reportedDelay.load();
  const SampleSnapshot buffer = snapshotOf(state.samples);
  const std::size_t first = std::min<std::size_t>(completedHalf == 1 ? length : 0, buffer.size());
  const std::span<const std::int16_t> half =
      std::span<const std::int16_t>(buffer).subspan(first, std::min<std::size_t>(length, buffer.size() - first));
  monitor::drawVolumeSweeps(views.volumeView, {half, delay, state.levelMarkLow.load(), state.levelMarkHigh.load()});
  const monitor::Resonance resonance = monitor::resonanceOf(buffer, completedHalf, length, delay);
  monitor::drawTuningMarker(views.resonanceMarker, resonance.markerOffset);
}

// As the display thread has the pitch view drawn after a pitch frame.
void drawPitchView(SessionState& state, MainThreadViews& views) {
  monitor::PitchView& pitch = views.pitchView;
  if (state.streamMode.load() == kPitchColumns) {
    monitor::drainPitchColumns(pitch.state, pitch.bitmap, state.pitchColumns.pitchColumnRing,
                               static_cast<std::uint32_t>(state.pitchColumns.pitchColumnWritePos.load()));
  } else {
    std::array<std::uint16_t, monitor::kSnapshotItems> items{};
    const std::size_t start = state.samples.readyHalf.load() == 1 ? monitor::kSnapshotItems : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      items[i] = static_cast<std::uint16_t>(state.samples.sampleBuffer[start + i].load(std::memory_order_relaxed));
    }
    monitor::drawSnapshotColumns(pitch.state, pitch.bitmap, items);
  }
  if (const auto reading = monitor::noteAudioFrequency(pitch.state, state.beatFrequency.load())) {
    monitor::drawTuningMarker(views.pitchMarker, reading->markerOffset);
  }
}

// The page shown is the one whose stream arrives: the volume page draws a sweep completed since
// its last tick, the pitch page whatever woke the display thread.
void mainThreadTick(SessionState& state, MainThreadViews& views) {
  takeMailboxReply(state);
  emptyFullTable(state);
  const bool pitchWoken = state.displayEvent.isSet();
  if (pitchWoken) {
    state.displayEvent.wait();  // set, so this only resets it
  }
  switch (state.streamMode.load()) {
    case kVolumeSweeps:
      drawVolumeView(state, views);
      break;
    case kPitchSnapshots:
    case kPitchColumns:
      if (pitchWoken) {
        drawPitchView(state, views);
      }
      break;
    default:
      break;
  }
}

// The pitch panel shows the bitmap as the stream's view turns it.
void showPitchPanel(SessionState& state, MainThreadViews& views) {
  monitor::PitchView& pitch = views.pitchView;
  if (state.streamMode.load() == kPitchColumns) {
    monitor::showPitchRoll(pitch.bitmap, pitch.state.lastPitchColumn, views.pitchPanel);
  } else if (state.streamMode.load() == kPitchSnapshots) {
    monitor::showPitchBitmap(pitch.bitmap, views.pitchPanel);
  }
}

}  // namespace

}  // namespace quelin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelin;
  SteppingClock clock;
  SessionState state;
  state.inputEnabled.store(1);
  MainThreadViews views;
  if (size > 0) {
    monitor::selectTimeBase(views.pitchView.state, data[0] & 3);
  }

  FrameAssembler assembler;
  int framesThisTick = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::optional<FrameBytes> frame = assembler.feed(data[i]);
    if (!frame) {
      continue;
    }
    onMidiInput(state, clock, frame->data(), frame->size());
    if (++framesThisTick == kFramesPerTick) {
      framesThisTick = 0;
      mainThreadTick(state, views);
    }
  }
  onMidiInput(state, clock, data, size);
  mainThreadTick(state, views);
  showPitchPanel(state, views);
  return 0;
}
