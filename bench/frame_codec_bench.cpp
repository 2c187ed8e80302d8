// How fast frames are built, checked and assembled: the receive callback must keep up with a
// serial line and a MIDI stream without holding up their threads.

#include <benchmark/benchmark.h>

#include <vector>

#include "link/receive_path.h"
#include "model/steady_clock.h"
#include "protocol/frame.h"
#include "protocol/frame_assembler.h"

namespace quelin {
namespace {

void encode(benchmark::State& run) {
  std::int32_t word = 0;
  for (auto _ : run) {
    benchmark::DoNotOptimize(encodeFrame(0x10, word, ~word));
    ++word;
  }
}
BENCHMARK(encode);

void decode(benchmark::State& run) {
  const FrameBytes frame = encodeFrame(0x10, 0x12345678, 0x0ABCDEF0);
  for (auto _ : run) {
    benchmark::DoNotOptimize(decodeFrame(frame));
  }
}
BENCHMARK(decode);

// One second of a serial line at 38400 baud is 3840 bytes, under 300 frames.
void assembleStream(benchmark::State& run) {
  std::vector<std::uint8_t> stream;
  for (int i = 0; i < 1000; ++i) {
    const FrameBytes frame = encodeFrame(0x10, i, -i);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  for (auto _ : run) {
    FrameAssembler assembler;
    int frames = 0;
    for (std::uint8_t byte : stream) {
      frames += assembler.feed(byte).has_value() ? 1 : 0;
    }
    benchmark::DoNotOptimize(frames);
  }
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(assembleStream);

// The receive callback on a stream of sample frames, as the volume view receives them.
void receiveSamples(benchmark::State& run) {
  SessionState state;
  SteadyClock clock;
  state.inputEnabled.store(1);
  state.samples.halfLength.store(128);
  const FrameBytes frame = encodeFrame(0x10, 0x01000200, 0x03000400);
  for (auto _ : run) {
    onMidiInput(state, clock, frame.data(), frame.size());
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()));
}
BENCHMARK(receiveSamples);

}  // namespace
}  // namespace quelin
