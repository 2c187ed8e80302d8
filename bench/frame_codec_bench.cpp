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

// The receive callback on every kind of stream frame in turn: a volume sweep header, a pitch
// snapshot header, a pitch roll column and samples. Each does a fixed amount of work whatever the
// stream's history, so the time per frame stays flat however long the stream runs.
void receiveEveryStreamFrame(benchmark::State& run) {
  SessionState state;
  SteadyClock clock;
  state.inputEnabled.store(1);
  state.refClock.store(16'000'000.0f);
  state.beatOffset.store(250'000.0f);
  const FrameBytes frames[] = {
      encodeFrame(0x18, 0xF40B0080, 0x0C000400),  // 128 samples, delay 11, level marks
      encodeFrame(0x1A, 0x00004000, 0x00080000),  // pitch snapshot header
      encodeFrame(0x1C, 0x60404000, 0x00080000),  // pitch column rows 0x40..0x60
      encodeFrame(0x10, 0x01000200, 0x03000400),  // four samples
  };
  std::size_t next = 0;
  for (auto _ : run) {
    const FrameBytes& frame = frames[next];
    onMidiInput(state, clock, frame.data(), frame.size());
    next = (next + 1) % std::size(frames);
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()));
}
BENCHMARK(receiveEveryStreamFrame);

// What the serial reader does with the bytes of a line: the assembler, then the receive
// callback, over a stream that mixes every stream kind with replies for the mailbox (a volume
// sweep header and its samples, a pitch snapshot header, roll columns, table samples and a
// reply). Items are frames decoded and dispatched.
void receiveLineBytes(benchmark::State& run) {
  SessionState state;
  SteadyClock clock;
  state.inputEnabled.store(1);
  state.refClock.store(16'000'000.0f);
  state.beatOffset.store(250'000.0f);
  std::vector<std::uint8_t> line;
  int frames = 0;
  const auto add = [&](const FrameBytes& frame) {
    line.insert(line.end(), frame.begin(), frame.end());
    ++frames;
  };
  add(encodeFrame(0x18, 0xF40B0080, 0x0C000400));  // volume sweep header: 128 samples
  for (int i = 0; i < 32; ++i) {
    add(encodeFrame(0x10, 0x01000200 + i, 0x03000400 - i));
  }
  add(encodeFrame(0x1A, 0x00004000, 0x00080000));  // pitch snapshot header
  for (int i = 0; i < 16; ++i) {
    add(encodeFrame(0x1C, 0x60404000 + i, 0x00080000));  // roll columns
  }
  for (int i = 0; i < 8; ++i) {
    add(encodeFrame(0x12, 0x00010002, 0x00030004));  // table samples
  }
  add(encodeFrame(0x00, 0x0001, 0x00FF21));  // a reply for the mailbox
  for (auto _ : run) {
    FrameAssembler assembler;
    for (std::uint8_t byte : line) {
      if (const auto frame = assembler.feed(byte)) {
        onMidiInput(state, clock, frame->data(), frame->size());
      }
    }
    state.mailbox.release();
    state.table.tableFill.store(0);
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()) * frames);
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(receiveLineBytes);

}  // namespace
}  // namespace quelin
