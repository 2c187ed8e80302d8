#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "link/byte_line.h"

namespace quelin {

// Why a serial device could not be opened; each has its own message.
enum class SerialError { None, AbsentOrBusy, CantGetParameters, CantSetParameters };
// Trouble with the read time-outs: reported, but the line stays open.
enum class SerialNotice { CantGetTimeouts, CantSetTimeouts };

struct TermiosCalls;  // link/termios_calls.h

struct SerialOpenResult {
  std::unique_ptr<ByteLine> line;  // null when the open failed
  SerialError error = SerialError::None;
  std::vector<SerialNotice> notices;
};

// An open serial device (or pseudo-terminal): 38400 baud, 8 data bits, no parity, one stop bit,
// raw, no flow control. It is held exclusively: an advisory lock keeps other programs that
// lock their ports away, and the terminal's exclusive mode refuses any other open by users
// without administrator rights.
class SerialLine : public ByteLine {
 public:
  // The longest a send waits for the line to take a frame.
  static constexpr std::chrono::milliseconds kWriteLimit{20};

  static SerialOpenResult open(const std::string& path);
  // The same through replaceable terminal calls, so that their failures can be tested.
  static SerialOpenResult open(const std::string& path, const TermiosCalls& calls);
  ~SerialLine() override;
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Main thread. Writes without blocking and waits at most kWriteLimit for the line to take the
  // frame and send it. Bytes the line has not taken by then are kept and go out, in order, ahead of the
  // next frame, so a frame never reaches the wire torn.
  SendOutcome send(const FrameBytes& bytes) override;

  // Reader thread.
  ReadResult read(std::uint8_t* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override;
  void interrupt() override;

  // Bytes still waiting for the line after a slow send.
  std::size_t backlog() const { return backlog_.size(); }

 private:
  SerialLine(int fd, int wakeFd);
  bool flushBacklog(std::chrono::steady_clock::time_point deadline);
  void awaitTransmission(std::chrono::steady_clock::time_point deadline);

  int fd_;
  int wakeFd_;
  std::vector<std::uint8_t> backlog_;
};

}  // namespace quelin
