#include "link/serial_reader.h"

#include <array>
#include <thread>

#include "link/receive_path.h"
#include "link/thread_name.h"
#include "protocol/frame_assembler.h"
#include "protocol/line_rate.h"

namespace quelin {

namespace {
// An idle read ends after this long, so the loop notices its terminate flag even if nobody
// interrupts the wait.
constexpr std::chrono::milliseconds kReadTimeout{200};
constexpr std::size_t kReadChunk = 64;
}  // namespace

MyThread2::MyThread2(SessionState& state, Clock& clock, ByteSource& source)
    : state_(state), clock_(clock), source_(source) {
  thread_ = std::thread([this] { execute(); });
}

MyThread2::~MyThread2() {
  terminateAndWait();
}

void MyThread2::terminateAndWait() {
  terminated_.store(true);
  source_.interrupt();
  if (thread_.joinable()) {
    thread_.join();
  }
}

// A line that hands over bytes as they arrive (a pseudo-terminal, an adapter with a short
// latency timer, the demo line) would wake the reader once per byte, thirteen times per frame,
// for nothing: a frame is only of use once it is whole. Once a frame has begun, the reader
// lets the line carry the rest of it before reading again. A frame that never completes costs
// one such pause; the next read then takes whatever came.
void MyThread2::waitForRestOfFrame(std::size_t missingBytes) const {
  if (missingBytes > 0 && !terminated_.load()) {
    std::this_thread::sleep_for(kLineByteTime * static_cast<int>(missingBytes));
  }
}

void MyThread2::execute() {
  nameCurrentThread(kSerialReaderThreadName);
  FrameAssembler assembler;
  std::array<std::uint8_t, kReadChunk> bytes{};
  while (!terminated_.load()) {
    const ByteSource::ReadResult result = source_.read(bytes.data(), bytes.size(), kReadTimeout);
    if (result.status == ByteSource::ReadStatus::HungUp) {
      break;
    }
    for (std::size_t i = 0; i < result.count; ++i) {
      if (const auto frame = assembler.feed(bytes[i])) {
        onMidiInput(state_, clock_, frame->data(), frame->size());
      } else if (!assembler.brokenFrame().empty()) {
        onBrokenFrame(state_, assembler.brokenFrame());
      }
    }
    waitForRestOfFrame(assembler.missing());
  }
  state_.link.portKind.store(PortKind::None);
  finished_.store(true);
}

}  // namespace quelin
