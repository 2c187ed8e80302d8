/*
 * Decodes each incoming frame on the transport threads and hands it, by the class of its id, to a
 * handler that writes SessionState's atomics, buffers and events. receive() checks input, length
 * and decoding, resets the silence count, then dispatches. Each handler returns a FrameNote, which
 * onMidiInput passes to the protocol trace together with a stamp taken before handling. Pitch
 * frames also time themselves against the clock and turn their period count into a beat frequency
 * through beatFrequencyOf.
 */
#include "link/receive_path.h"

#include "link/frame_trace.h"
#include "protocol/frame.h"
#include "protocol/frame_class.h"

namespace quelin {

namespace {

constexpr float kNoSignal = 999999.0f;
constexpr std::uint32_t kSweepLengthMask = 0x1FF;
constexpr std::uint16_t kSnapshotLength = 128;
constexpr std::uint16_t kColumnLength = 1;
constexpr double kPeriodScale = 8192.0;
constexpr double kFrequencyScale = 256.0;

struct Received {
  std::uint32_t word1;
  std::uint32_t word2;
  std::uint8_t idByte;
};

void resetSilence(SessionState& state) {
  std::int32_t ticks = state.idleTicks.load();
  // A lost race with the timer's increment only delays the reset to the next frame; a value the
  // timer parked meanwhile is never overwritten.
  if (ticks < kForcedSilence) {
    state.idleTicks.compare_exchange_strong(ticks, 0);
  }
}

// Decrements without going below zero; a failed exchange reloads settle with the current value, so
// a concurrent change is taken into account before the retry.
void countDownSettle(SessionState& state) {
  std::uint16_t settle = state.settleFrames.load();
  while (settle > 0 && !state.settleFrames.compare_exchange_weak(settle, static_cast<std::uint16_t>(settle - 1))) {
  }
}

// frameInterval becomes the clock count between this pitch frame and the one before it.
void notePitchFrameTime(SessionState& state, Clock& clock) {
  const std::int64_t now = clock.performanceCounter();
  state.frameInterval.store(now - state.lastFrameTime.load());
  state.lastFrameTime.store(now);
}

void storeBeatFrequency(SessionState& state, std::uint32_t periodCount) {
  state.beatFrequency.store(beatFrequencyOf(state.beatOffset.load(), state.refClock.load(), periodCount));
}

FrameNote toMailbox(SessionState& state, Clock&, const Received& frame) {
  const bool posted = state.mailbox.post(
      Frame{frame.idByte, static_cast<std::int32_t>(frame.word1), static_cast<std::int32_t>(frame.word2)});
  return posted ? FrameNote::None : FrameNote::MailboxFull;
}

FrameNote volumeHeader(SessionState& state, Clock&, const Received& frame) {
  // word1 holds the half length in its low 9 bits (0 to 511), the delay in bits 16 to 23 and the
  // delay's complement in its top byte: delay 0x20 needs top byte 0xDF. The half length is stored
  // before the check, so a refused header sets it too.
  const auto halfLength = static_cast<std::uint16_t>(frame.word1 & kSweepLengthMask);
  state.samples.halfLength.store(halfLength);
  const std::uint32_t delay = (frame.word1 >> 16) & 0xFF;
  if ((frame.word1 >> 24) != (delay ^ 0xFF)) {
    // A refused header drops the sweep and gives the silence count its own value.
    state.samples.restart();
    state.streamMode.store(kNoStream);
    state.idleTicks.store(kRefusedSweepSilence);
    return FrameNote::SweepRefused;
  }
  state.reportedDelay.store(static_cast<std::uint16_t>(delay));
  state.streamMode.store(kVolumeSweeps);
  state.levelMarkLow.store(lowHalf(frame.word2));
  state.levelMarkHigh.store(highHalf(frame.word2));
  state.samples.startBlock(halfLength);
  countDownSettle(state);
  return FrameNote::None;
}

FrameNote pitchSnapshotHeader(SessionState& state, Clock& clock, const Received& frame) {
  notePitchFrameTime(state, clock);
  state.streamMode.store(kPitchSnapshots);
  // Here all of word1 is the pitch and word2 the period count; a column frame instead splits word1
  // into the pitch and a column value.
  state.pitchValue.store(static_cast<std::int32_t>(frame.word1));
  storeBeatFrequency(state, frame.word2);
  state.samples.startBlock(kSnapshotLength);
  countDownSettle(state);
  return FrameNote::None;
}

FrameNote pitchColumn(SessionState& state, Clock& clock, const Received& frame) {
  notePitchFrameTime(state, clock);
  state.streamMode.store(kPitchColumns);
  state.samples.halfLength.store(kColumnLength);
  state.pitchValue.store(lowHalf(frame.word1));
  state.pitchColumns.push(highHalf(frame.word1));
  storeBeatFrequency(state, frame.word2);
  state.displayEvent.set();
  countDownSettle(state);
  // Columns are one-value blocks, so the ready half flips on every column frame.
  state.samples.flipReadyHalf();
  return FrameNote::None;
}

FrameNote samples(SessionState& state, Clock&, const Received& frame) {
  // Four 16-bit samples per frame, in this order; the display wakes each time store returns true.
  for (std::uint16_t value :
       {lowHalf(frame.word1), highHalf(frame.word1), lowHalf(frame.word2), highHalf(frame.word2)}) {
    if (state.samples.store(value)) {
      state.displayEvent.set();
    }
  }
  return FrameNote::None;
}

FrameNote tableSamples(SessionState& state, Clock&, const Received& frame) {
  const bool appended =
      state.table.append({lowHalf(frame.word1), highHalf(frame.word1), lowHalf(frame.word2), highHalf(frame.word2)});
  return appended ? FrameNote::None : FrameNote::TableFull;
}

FrameNote ignore(SessionState&, Clock&, const Received&) {
  return FrameNote::None;
}

// Each handler says what became of its frame, for the protocol trace.
using Handler = FrameNote (*)(SessionState&, Clock&, const Received&);

// Ignored, and any class without a case, gets the handler that does nothing.
Handler handlerFor(FrameClass frameClass) {
  switch (frameClass) {
    case FrameClass::Reply:
    case FrameClass::ChunkEnd:
      return toMailbox;
    case FrameClass::VolumeHeader:
      return volumeHeader;
    case FrameClass::PitchSnapshotHeader:
      return pitchSnapshotHeader;
    case FrameClass::PitchColumn:
      return pitchColumn;
    case FrameClass::Samples:
      return samples;
    case FrameClass::TableSamples:
      return tableSamples;
    case FrameClass::Ignored:
      break;
  }
  return ignore;
}

// The receive path proper; tells what became of the frame.
FrameNote receive(SessionState& state, Clock& clock, const std::uint8_t* data, std::size_t size) {
  if (state.inputEnabled.load() == 0) {
    return FrameNote::InputOff;
  }
  // Checked in this order, so a short message while input is off counts as InputOff; only frames
  // that decode reset the silence count.
  if (size < kFrameSize) {
    return FrameNote::Broken;
  }
  const std::optional<Frame> frame = decodeFrame(data);
  if (!frame) {
    return FrameNote::Refused;
  }
  resetSilence(state);
  const Received received{static_cast<std::uint32_t>(frame->word1), static_cast<std::uint32_t>(frame->word2),
                          idByteOf(*frame)};
  return handlerFor(classifyIdByte(frame->id))(state, clock, received);
}

}  // namespace

// n = 0 would divide by zero and means no signal. Otherwise the result is (beatOffset - 8192 x
// refClock / n) x 256, computed in double: beatOffset 1000, refClock 100 and n 1024 give (1000 -
// 800) x 256 = 51200.
float beatFrequencyOf(float beatOffset, float refClock, std::uint32_t periodCount) {
  if (periodCount == 0) {
    return kNoSignal;
  }
  const double beat =
      (static_cast<double>(beatOffset) - kPeriodScale * static_cast<double>(refClock) / periodCount) * kFrequencyScale;
  return static_cast<float>(beat);
}

void onMidiInput(SessionState& state, Clock& clock, const std::uint8_t* data, std::size_t size) {
  // A null message is dropped before the trace hears of it.
  if (data == nullptr) {
    return;
  }
  // Stamped on arrival, recorded once handled: the trace's writer puts it back in time order.
  FrameTrace* const trace = state.link.trace();
  const std::int64_t stamp = trace != nullptr ? trace->now() : 0;
  const FrameNote note = receive(state, clock, data, size);
  if (trace != nullptr) {
    trace->recordReceived(data, size, note, stamp);
  }
}

void onBrokenFrame(SessionState& state, std::span<const std::uint8_t> bytes) {
  // An empty span is not recorded.
  if (FrameTrace* const trace = state.link.trace(); trace != nullptr && !bytes.empty()) {
    trace->recordReceived(bytes.data(), bytes.size(), FrameNote::Broken, trace->now());
  }
}

}  // namespace quelin
