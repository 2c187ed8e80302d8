/*
 * Fakes for the link layer that a test scripts and then inspects. Lines and MIDI pairs write their
 * opens, sends and closes into one shared LineLog, which outlives them after the port manager
 * takes ownership. FakeTransports hands out ScriptedLine and FakeMidiPair objects and keeps raw
 * pointers to the last ones, so the test can feed data, hang up or mark a device gone.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/byte_line.h"
#include "link/open_port.h"
#include "link/port_transports.h"

namespace quelin::testing {

// What the fake lines and MIDI pairs of one test saw, shared with the test after the port
// manager took the lines over.
struct LineLog {
  // This mutex guards both events and sent, since the lines can be used from the receive thread
  // while the test reads the log.
  std::mutex mutex;
  std::vector<std::string> events;  // "open /dev/x", "close /dev/x", "send /dev/x"
  std::vector<FrameBytes> sent;
  void note(const std::string& event) {
    std::lock_guard lock(mutex);
    events.push_back(event);
  }
};

// A byte line driven by the test: bytes it is given come out of read(); a hang-up ends it.
class ScriptedLine : public ByteLine {
 public:
  ScriptedLine(std::string name, std::shared_ptr<LineLog> log) : name_(std::move(name)), log_(std::move(log)) {}
  ~ScriptedLine() override { log_->note("close " + name_); }

  SendOutcome send(const FrameBytes& bytes) override {
    // The log mutex is taken directly so the frame and its "send" event are added under one lock.
    std::lock_guard lock(log_->mutex);
    log_->sent.push_back(bytes);
    log_->events.push_back("send " + name_);
    return outcome;
  }

  ReadResult read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override {
    std::unique_lock lock(mutex_);
    // Wakes on interrupt, hang-up or queued data, or returns when the timeout passes.
    changed_.wait_for(lock, timeout, [this] { return interrupted_ || hungUp_ || !incoming_.empty(); });
    // The interrupt flag is cleared on every read, so one interrupt ends one wait.
    interrupted_ = false;
    // Queued data is returned before a hang-up is reported, so chunks delivered before hangUp
    // still come out.
    if (!incoming_.empty()) {
      // Each read returns one chunk, cut to capacity, and removes the whole chunk from the queue.
      const std::size_t count = std::min(capacity, incoming_.front().size());
      std::copy_n(incoming_.front().begin(), count, buffer);
      incoming_.pop_front();
      return {ReadStatus::Data, count};
    }
    // Idle means the timeout passed or an interrupt came with nothing queued.
    return {hungUp_ ? ReadStatus::HungUp : ReadStatus::Idle, 0};
  }

  void interrupt() override {
    {
      std::lock_guard lock(mutex_);
      interrupted_ = true;
    }
    // Waiters are notified after the lock is released. The same pattern is used in deliver and
    // hangUp.
    changed_.notify_all();
  }

  // One chunk as one read delivers it.
  void deliver(std::vector<std::uint8_t> chunk) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(chunk));
    }
    changed_.notify_all();
  }

  void hangUp() {
    {
      std::lock_guard lock(mutex_);
      hungUp_ = true;
    }
    changed_.notify_all();
  }

  SendOutcome outcome = SendOutcome::Taken;

 private:
  std::string name_;
  std::shared_ptr<LineLog> log_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<std::uint8_t>> incoming_;
  bool interrupted_ = false;
  bool hungUp_ = false;
};

class FakeMidiPair : public OpenPort {
 public:
  FakeMidiPair(std::string device, std::shared_ptr<LineLog> log) : device_(std::move(device)), log_(std::move(log)) {}
  PortKind kind() const override { return PortKind::Midi; }
  SendOutcome send(const FrameBytes& bytes) override {
    std::lock_guard lock(log_->mutex);
    log_->sent.push_back(bytes);
    log_->events.push_back("send MIDI " + device_);
    return SendOutcome::Taken;
  }
  void close() override { log_->note("close MIDI " + device_); }
  // The test sets gone to simulate the device leaving the MIDI service.
  bool deviceGone() override { return gone; }

  // The device left the MIDI service.
  bool gone = false;

 private:
  std::string device_;
  std::shared_ptr<LineLog> log_;
};

// A machine whose ports the test describes.
class FakeTransports : public PortTransports {
 public:
  explicit FakeTransports(std::shared_ptr<LineLog> log) : log_(std::move(log)) {}

  std::vector<std::string> midiDevices() override { return midi; }
  std::vector<std::string> serialDevices() override { return serial; }
  bool hasDemo() const override { return demo; }

  SerialOpenResult openSerial(const std::string& path) override {
    // The open is logged even when it then fails, so the events show every attempt.
    log_->note("open " + path);
    if (serialError != SerialError::None) {
      return {nullptr, serialError, {}};
    }
    auto line = std::make_unique<ScriptedLine>(path, log_);
    // lastLine does not own the line; the unique_ptr moves to the caller, and the pointer is valid
    // only while the caller keeps the line.
    lastLine = line.get();
    return {std::move(line), SerialError::None, serialNotices};
  }

  MidiOpenResult openMidi(const std::string& device, bool findInputFirst, SessionState&, Clock&) override {
    // The event gets the suffix " (input first)" when findInputFirst is set, e.g. "open MIDI dev
    // (input first)".
    log_->note(std::string("open MIDI ") + device + (findInputFirst ? " (input first)" : ""));
    if (midiError != MidiError::None) {
      return {nullptr, midiError};
    }
    auto pair = std::make_unique<FakeMidiPair>(device, log_);
    lastMidi = pair.get();
    return {std::move(pair), MidiError::None};
  }

  // Opening the demo line always succeeds. The demo flag affects only hasDemo.
  std::unique_ptr<ByteLine> openDemo() override {
    log_->note("open demo");
    auto line = std::make_unique<ScriptedLine>("demo", log_);
    lastLine = line.get();
    return line;
  }

  std::vector<std::string> midi;
  std::vector<std::string> serial;
  bool demo = true;
  SerialError serialError = SerialError::None;
  std::vector<SerialNotice> serialNotices;
  MidiError midiError = MidiError::None;
  ScriptedLine* lastLine = nullptr;
  FakeMidiPair* lastMidi = nullptr;

 private:
  std::shared_ptr<LineLog> log_;
};

}  // namespace quelin::testing
