/*
 * Opens the trace file, stamps each frame and pushes it into a bounded queue, and runs a writer
 * thread that wakes every kWriteInterval to write the records that have settled. close() stops
 * that thread, writes whatever is left and closes the file. write() keeps the first error it meets
 * and writes nothing after it.
 */
#include "link/frame_trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "link/trace_line.h"

namespace quelin {

namespace {

// Turns the port's verdict into the note on the line. A taken frame carries no note. Failed, and
// any value the switch does not return for, ends as Failed.
FrameNote noteOf(SendOutcome outcome) {
  switch (outcome) {
    case SendOutcome::Taken:
      return FrameNote::None;
    case SendOutcome::TimedOut:
      return FrameNote::TimedOut;
    case SendOutcome::Failed:
      break;
  }
  return FrameNote::Failed;
}

}  // namespace

FrameTrace::Opened FrameTrace::open(const std::string& path, std::size_t queueCapacity) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    // The reason is read from errno right after fopen, and no trace object is made.
    return {nullptr, std::strerror(errno)};
  }
  std::unique_ptr<FrameTrace> trace(new FrameTrace(file, queueCapacity));
  // The header is written on the caller's thread before the writer exists, so nothing can race it.
  // If that write fails, the trace is dropped, and its destructor closes the file because close()
  // finds no thread to join.
  trace->write(traceHeader());
  if (!trace->writeError_.empty()) {
    std::string error = trace->writeError_;
    return {nullptr, error};
  }
  // The thread gets a raw pointer. It stays valid because close(), which the destructor calls,
  // joins the thread before the object goes.
  trace->thread_ = std::thread([raw = trace.get()] { raw->writerLoop(); });
  return {std::move(trace), {}};
}

FrameTrace::FrameTrace(std::FILE* file, std::size_t queueCapacity)
    : queue_(queueCapacity), writer_(queue_), file_(file) {}

FrameTrace::~FrameTrace() {
  close();
}

std::int64_t FrameTrace::now() const {
  // Uses the steady clock, so stamps never run backwards when the wall clock is changed.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
}

void FrameTrace::recordSent(const FrameBytes& bytes, SendOutcome outcome, std::int64_t stamp) {
  // A sent frame is always recorded at the full kFrameSize.
  queue_.push(
      TraceRecord{stamp, 0, TraceDirection::Sent, noteOf(outcome), static_cast<std::uint8_t>(kFrameSize), bytes});
}

void FrameTrace::recordReceived(const std::uint8_t* data, std::size_t size, FrameNote note, std::int64_t stamp) {
  TraceRecord record{stamp, 0, TraceDirection::Received, note, 0, {}};
  // A longer broken frame keeps only its first kFrameSize bytes, and size records how many were
  // kept. For example, 20 bytes received keep 13.
  record.size = static_cast<std::uint8_t>(std::min(size, kFrameSize));
  std::copy_n(data, record.size, record.bytes.begin());
  queue_.push(record);
}

void FrameTrace::writerLoop() {
  // stopMutex_ guards only stopping_. It is released while the batch is written, so close() never
  // waits on file I/O to raise the flag.
  std::unique_lock<std::mutex> lock(stopMutex_);
  while (!stopping_) {
    stopRequested_.wait_for(lock, kWriteInterval, [this] { return stopping_; });
    lock.unlock();
    // Takes only records stamped at least TraceWriter::kSettleNanoseconds before now. Younger ones
    // wait for a later pass, or for the final takeAll in close().
    write(writer_.takeSettled(now() - TraceWriter::kSettleNanoseconds));
    lock.lock();
  }
}

// Each batch is flushed, so that the file is up to date for whoever reads along, and a
// program that ends abruptly leaves its trace behind. After the first failure the trace stops
// writing and keeps the reason.
void FrameTrace::write(const std::string& text) {
  if (text.empty() || !writeError_.empty()) {
    return;
  }
  // A short write and a failed flush both count as failure.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    writeError_ = std::strerror(errno);
  }
}

bool FrameTrace::close() {
  // A second call only reports the result of the first.
  if (closed_) {
    return writeError_.empty();
  }
  closed_ = true;
  {
    const std::lock_guard<std::mutex> lock(stopMutex_);
    // stopping_ is set under the mutex, so the writer cannot check the predicate, miss the notify
    // and then sleep through a full interval unaware.
    stopping_ = true;
  }
  stopRequested_.notify_one();
  if (thread_.joinable()) {
    thread_.join();
  }
  // After the join no other thread touches writer_, so takeAll(now()) drains every record, settled
  // or not.
  write(writer_.takeAll(now()));
  // A close error is kept only when none came before, so the first reason wins.
  if (std::fclose(file_) != 0 && writeError_.empty()) {
    writeError_ = std::strerror(errno);
  }
  file_ = nullptr;
  return writeError_.empty();
}

}  // namespace quelin
