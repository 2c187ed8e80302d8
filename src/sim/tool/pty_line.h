#pragma once

#include <optional>
#include <string>

namespace quelin::sim {

// A pseudo-terminal pair: the emulator works the master side; a client opens the slave path as
// if it were a serial port. The emulator keeps its own descriptor of the slave open so that the
// line does not hang up whenever a client closes it.
class PtyLine {
 public:
  // Opens the pair with the slave in raw mode; on failure returns nothing and sets `error`.
  static std::optional<PtyLine> open(std::string& error);

  PtyLine(PtyLine&& other) noexcept;
  PtyLine& operator=(PtyLine&&) = delete;
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;
  ~PtyLine();

  int masterFd() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }

 private:
  PtyLine(int master, int slave, std::string slavePath);

  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace quelin::sim
