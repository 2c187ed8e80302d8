#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

#include "cli/cli_options.h"
#include "cli/headless_window.h"

namespace quelin::cli {

// The Voice Manager page run for one command: shown, its voice read, then one action of the
// command's at a time, each waited for until the instrument has answered it and the page's
// conversation is back in its poll ring.
class VoicePageSession {
 public:
  enum class Outcome {
    Done,
    NoEcho,     // no echo for 3 seconds
    Abandoned,  // a silence cut the process off, and the window dropped it
    Message,    // the window showed a message (it is on standard error already)
    TimedOut,   // echoes came, but the page never got to the end
    PortLost,
  };

  // What an action is waited for.
  struct Awaited {
    // A state the page passes only once the process the action started has run (nothing: the
    // action starts no process of its own). The process is abandoned when a silence comes before
    // the page got there, unless the action rides out silences: a voice chosen is re-read after
    // the new handshake all the same.
    std::optional<std::int32_t> processEnd;
    bool ridesOutSilence = false;
    // What the window then shows when the instrument has taken the action.
    std::function<bool()> shows;
  };

  explicit VoicePageSession(HeadlessWindow& window) : window_(window), messagesSeen_(window.ui().messages().size()) {}

  // Shows the page and waits until it has read the current voice and polled it once round.
  Outcome open();
  // After an action: waits for it as `awaited` says, and then for two more rounds of the poll,
  // in which the instrument's answers to the action have come back whatever they crossed. A
  // message the window showed since the last wait (the action's own included) ends the wait.
  Outcome await(const Awaited& awaited);

  // The transfer notice (its two lines) if one showed during the last wait.
  const std::optional<WindowOperations::Notice>& notice() const { return notice_; }

 private:
  HeadlessWindow& window_;
  std::size_t messagesSeen_;
  std::optional<WindowOperations::Notice> notice_;
};

// Starts the window on the port the command line names and opens the Voice Manager page on it.
// Returns kSuccess, or the exit status with the reason on `errors`.
int openVoicePage(HeadlessWindow& window, VoicePageSession& session, const CliRequest& request, std::ostream& errors);

// The exit status after a wait: kSuccess when it was done without a notice; otherwise
// kFailure, with the reason on `errors` (the notice's two lines; a message the window showed is
// there already).
int finish(const VoicePageSession& session, VoicePageSession::Outcome outcome, std::ostream& errors);

}  // namespace quelin::cli
