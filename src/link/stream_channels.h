#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace quelin {

// The channels the instrument's streams take from the receive side (serial reader or MIDI
// service thread, the only writer) to the main thread. Entries are relaxed atomics rather than
// locked: a redraw may show a half that is being refilled, which is harmless, and the writer
// never waits. Each channel counts what arrived, for tests and traces.

// Volume sweeps and pitch snapshots: two halves of `halfLength` samples, filled alternately;
// `readyHalf` names the half completed last.
class SampleDoubleBuffer {
 public:
  static constexpr std::size_t kSize = 2048;

  // A header starts a block: it fills the half that was not completed last.
  void startBlock(std::uint16_t length) {
    halfLength.store(length);
    sampleWritePos.store(readyHalf.load() == 1 ? 0 : length);
  }
  // Stores one sample; true when it completed a half.
  bool store(std::uint16_t value);
  // A refused header: the next samples start over at the beginning.
  void restart() { sampleWritePos.store(0); }
  // A pitch column completes a "half" of one sample by itself.
  void flipReadyHalf() { readyHalf.store(static_cast<std::int16_t>(readyHalf.load() ^ 1)); }
  std::uint32_t storedCount() const { return stored_.load(std::memory_order_relaxed); }

  std::array<std::atomic<std::int16_t>, kSize> sampleBuffer{};
  std::atomic<std::uint16_t> sampleWritePos{0};
  std::atomic<std::uint16_t> halfLength{128};
  std::atomic<std::int16_t> readyHalf{0};

 private:
  std::atomic<std::uint32_t> stored_{0};
};

// The pitch roll's columns: one trace value per column frame, 256 deep.
class PitchColumnRing {
 public:
  static constexpr std::size_t kSize = 256;

  void push(std::uint16_t value);
  std::uint32_t pushedCount() const { return pushed_.load(std::memory_order_relaxed); }

  std::array<std::atomic<std::uint32_t>, kSize> pitchColumnRing{};
  std::atomic<std::int32_t> pitchColumnWritePos{0};

 private:
  std::atomic<std::uint32_t> pushed_{0};
};

// One table (or the configuration image as 1024 words) on its way from the instrument:
// 4096 values, appended four per table-sample frame.
class TableBuffer {
 public:
  static constexpr std::size_t kSize = 4096;

  // Appends the four values of one frame; a frame that would not fit (or a fill the main
  // thread set out of range) is dropped.
  bool append(const std::array<std::uint16_t, 4>& values);
  std::uint32_t appendedCount() const { return appended_.load(std::memory_order_relaxed); }

  std::array<std::atomic<std::int16_t>, kSize> tableBuffer{};
  std::atomic<std::int32_t> tableFill{0};

 private:
  std::atomic<std::uint32_t> appended_{0};
};

}  // namespace quelin
