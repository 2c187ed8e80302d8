#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quelin {
class FrameTrace;
}

namespace quelin::cli {

// The command line, read but not yet acted on.
struct CliRequest {
  std::string command;                 // first word that is no option ("voice show": a group and its command)
  std::vector<std::string> arguments;  // the words after it
  std::optional<std::string> port;     // --port NAME, or the demo's name for --demo
  bool demo = false;                   // --demo
  bool hex = false;                    // --hex
  int waitMs = 300;                    // --wait MS
  std::optional<double> seconds;       // --seconds S
  bool noBackup = false;               // --no-backup
  bool yes = false;                    // --yes: a question the command would ask is answered yes
  std::optional<std::string> png;      // --png FILE
  std::optional<int> timebase;         // --timebase 0..3
  std::optional<std::string> trace;    // --trace FILE
  FrameTrace* openTrace = nullptr;     // the trace main opened on that file, for the port
  bool help = false;                   // --help, -h
  bool version = false;                // --version
};

struct ParseResult {
  CliRequest request;
  std::string error;  // empty when the command line was well formed
};

// Options may come before or after the command, as "--name value" or "--name=value". A word
// that starts with a single dash is an argument, so that negative numbers can be sent. The
// first word that is no option must name a command, or a group of commands ("voice", "config")
// followed by one of its commands. The error names the first bad word.
ParseResult parseCommandLine(const std::vector<std::string>& words);

}  // namespace quelin::cli
