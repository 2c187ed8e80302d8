#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "protocol/commands.h"
#include "protocol/frame.h"
#include "protocol/frame_class.h"
#include "sim/instrument.h"
#include "sim_test_helpers.h"

namespace quelin::sim::testing {

// A stream frame as the program's receive path sorts it, with the instrument's time at the
// end of the poll that brought it.
struct TimedFrame {
  std::chrono::nanoseconds at;
  FrameClass kind;
  Frame frame;
};

// Polls the instrument for `duration` in steps of `step`, sending `request` first and again
// every 160 ms (the program's 16 ticks) while `renew` holds; a broken frame fails the test.
inline std::vector<TimedFrame> runStream(Instrument& instrument, const Frame& request,
                                         std::chrono::nanoseconds duration,
                                         std::chrono::nanoseconds step = std::chrono::milliseconds(10),
                                         bool renew = true) {
  constexpr std::chrono::nanoseconds kRenewal = std::chrono::milliseconds(160);
  std::vector<TimedFrame> out;
  std::chrono::nanoseconds sinceRequest = kRenewal;
  for (std::chrono::nanoseconds t{0}; t < duration; t += step) {
    if (sinceRequest >= kRenewal && (renew || t == std::chrono::nanoseconds{0})) {
      EXPECT_TRUE(instrument.receive(commandFrame(request)).empty()) << "a stream request has no answer";
      sinceRequest = std::chrono::nanoseconds{0};
    }
    for (const auto& bytes : instrument.poll(step)) {
      const auto frame = decodeFrame(bytes);
      if (!frame) {
        ADD_FAILURE() << "the instrument streamed a broken frame";
        continue;
      }
      out.push_back({t + step, classifyIdByte(bytes[1]), *frame});
    }
    sinceRequest += step;
  }
  return out;
}

// The frames' bytes, for comparing two runs.
inline std::vector<FrameBytes> bytesOf(const std::vector<TimedFrame>& frames) {
  std::vector<FrameBytes> out;
  for (const auto& timed : frames) {
    out.push_back(encodeFrame(timed.frame));
  }
  return out;
}

// The four 16-bit values of a samples frame, in the order the program stores them.
inline std::vector<std::uint16_t> valuesOf(const Frame& frame) {
  return {frame.data1(), frame.data2(), frame.data3(), frame.data4()};
}

// One volume sweep as the program reads it: the header's fields and the samples after it.
// Samples before the first header are left out.
struct Sweep {
  std::uint16_t halfLength = 0;
  std::uint8_t delay = 0;
  std::uint8_t complement = 0;
  std::uint16_t markLow = 0;
  std::uint16_t markHigh = 0;
  std::vector<std::int16_t> samples;
};

inline std::vector<Sweep> sweepsOf(const std::vector<TimedFrame>& frames) {
  std::vector<Sweep> sweeps;
  for (const auto& timed : frames) {
    const Frame& f = timed.frame;
    if (timed.kind == FrameClass::VolumeHeader) {
      const auto word1 = static_cast<std::uint32_t>(f.word1);
      sweeps.push_back({static_cast<std::uint16_t>(word1 & 0x1FF),
                        static_cast<std::uint8_t>(word1 >> 16),
                        static_cast<std::uint8_t>(word1 >> 24),
                        f.data3(),
                        f.data4(),
                        {}});
    } else if (timed.kind == FrameClass::Samples) {
      for (const std::uint16_t value : valuesOf(f)) {
        if (!sweeps.empty()) {  // else the end of a sweep whose header came before
          sweeps.back().samples.push_back(static_cast<std::int16_t>(value));
        }
      }
    } else {
      ADD_FAILURE() << "a frame of another kind in the volume stream";
    }
  }
  return sweeps;
}

// The beat frequency in Hz the program shows for a pitch frame's period count N, from the
// instrument's answer to cmdReadClock, in the program's own arithmetic: refClock and the
// reference oscillator in single precision, the rest in double.
inline double programBeatFrequency(Instrument& instrument, std::uint32_t periodCount) {
  const auto clock = askInstrument(instrument, cmd::cmdReadClock()).at(0);
  const auto refClock = static_cast<float>(static_cast<std::int32_t>(clock.data1 | clock.data2 << 16));
  const float divider = clock.data3 != 0 ? static_cast<float>(clock.data3) : static_cast<float>(0x7FFF7FFF);
  const float beatOffset = refClock / divider * 0.5f;
  if (periodCount == 0) {
    return 999999.0 / 256;
  }
  const auto beatX256 = static_cast<float>((beatOffset - 8192.0 * refClock / periodCount) * 256);
  return beatX256 / 256.0;
}

}  // namespace quelin::sim::testing
