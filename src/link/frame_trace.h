#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "link/frame_port.h"
#include "link/trace_queue.h"
#include "link/trace_record.h"
#include "link/trace_writer.h"

namespace quelin {

// The protocol trace for service work (--trace FILE): every frame sent and received, one line
// each (see trace_line.h). Recording a frame only stamps it and copies it into a bounded queue,
// so the receive side is never held up by the file; a writer thread of its own takes the
// records out and writes them. Link holds the open trace; with none open, recording costs a
// null pointer check.
class FrameTrace {
 public:
  static constexpr std::size_t kQueueCapacity = 8192;
  static constexpr std::chrono::milliseconds kWriteInterval{10};

  struct Opened {
    std::unique_ptr<FrameTrace> trace;
    std::string error;  // why the file could not be opened, when `trace` is null
  };

  // Creates `path` (or empties it), writes the header and starts the writer.
  static Opened open(const std::string& path, std::size_t queueCapacity = kQueueCapacity);

  // Closes the trace.
  ~FrameTrace();
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  // Nanoseconds since the trace was opened: the stamp of a frame, taken as it arrives or as
  // its write starts.
  std::int64_t now() const;

  // A frame handed to the port, and whether the port took it. Main thread.
  void recordSent(const FrameBytes& bytes, SendOutcome outcome, std::int64_t stamp);
  // What reached the receive side: a frame of 13 bytes, or the bytes of a broken one (only
  // the first 13 count). Any thread; never blocks, never allocates.
  void recordReceived(const std::uint8_t* data, std::size_t size, FrameNote note, std::int64_t stamp);

  // Stops the writer, writes what is left and closes the file; runs once. False when part of
  // the trace could not be written (writeError() says why).
  bool close();
  const std::string& writeError() const { return writeError_; }

 private:
  FrameTrace(std::FILE* file, std::size_t queueCapacity);
  void writerLoop();
  void write(const std::string& text);

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  TraceQueue queue_;
  TraceWriter writer_;
  std::FILE* file_;
  std::string writeError_;  // the writer's until it has been joined
  std::mutex stopMutex_;    // the writer and close() only, never a recording thread
  std::condition_variable stopRequested_;
  bool stopping_ = false;
  bool closed_ = false;
  std::thread thread_;
};

}  // namespace quelin
