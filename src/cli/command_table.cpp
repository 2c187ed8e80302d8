#include "cli/command_table.h"

#include <array>

#include "cli/commands.h"

namespace quelin::cli {

namespace {

constexpr const char* kPortOptions =
    "  --port NAME   the port: an entry of 'quelinctl ports' (case aside when that is unique) or a\n"
    "                device path; default: the port the window saved\n"
    "  --demo        the built-in demo instrument, short for --port \"DEMO Virtual theremin\"\n";

const std::array<CommandEntry, 4> kCommands = {{
    {"ports", "", false, "list the ports, one per line",
     "Lists the ports as the Misc page's port list shows them, one per line.\n", runPorts},
    {"send", "ID D1 D2 D3 D4 [--hex] [--wait MS]", true, "send one frame as a console row does and list the replies",
     "Sends one frame as a row of the window's console does, then lists every reply frame that\n"
     "arrives within the wait, one line each. Each value is decimal or 0x-prefixed hexadecimal.\n"
     "The frame holds an even ID 0..126 and four 16-bit halves; a value that does not fit is sent\n"
     "as the window sends it (its low bits), with a warning naming what is sent. No reply is no\n"
     "error: many commands have none.\n\n"
     "Options:\n"
     "  --hex         list replies in HEX format\n"
     "  --wait MS     how long to wait for replies, in milliseconds (default 300)\n",
     runSend},
    {"info", "", true, "handshake, read the whole identity and live values once",
     "Handshakes with the instrument and reads the General Info page's values once round, one\n"
     "\"Caption value\" line each, then the name made from the serial id. A lost reply costs a new\n"
     "handshake, as in the window; the command gives up when no echo comes for 3 seconds.\n",
     runInfo},
    {"dac", "volume|pitch MODE [VALUE] [--seconds S]", true, "drive a DAC in a test mode (see quelinctl dac --help)",
     "Drives the volume or the pitch DAC in a test mode from the Outputs page, for S seconds or\n"
     "until interrupted, then puts both back into normal operation.\n"
     "  MODE 0  normal operation (no VALUE)\n"
     "  MODE 1  fixed level VALUE, 0..4095 (default 2048)\n"
     "  MODE 2  3-level step waveform  } at frequency VALUE: 0 (0.1 Hz), 1 (1 Hz, the default),\n"
     "  MODE 3  triangle waveform      } 2 (10 Hz), 3 (100 Hz), 4 (1000 Hz)\n"
     "  MODE 4  sine waveform          }\n"
     "The command gives up when no echo comes for 3 seconds.\n\n"
     "Options:\n"
     "  --seconds S   how long to drive the DAC, above 0 (default: until interrupted)\n",
     runDac},
}};

void printUsageLine(const CommandEntry& command, std::ostream& out) {
  out << "Usage: quelinctl ";
  if (command.usesPort) {
    out << "[--port NAME | --demo] ";
  }
  out << command.name;
  if (*command.arguments != '\0') {
    out << " " << command.arguments;
  }
  out << "\n";
}

}  // namespace

const CommandEntry* findCommand(const std::string& name) {
  for (const CommandEntry& command : kCommands) {
    if (name == command.name) {
      return &command;
    }
  }
  return nullptr;
}

void printUsage(std::ostream& out) {
  out << "Usage: quelinctl [--port NAME | --demo] COMMAND [ARGUMENTS]\n"
         "       quelinctl COMMAND --help\n"
         "       quelinctl --help | --version\n\n"
         "Commands:\n";
  for (const CommandEntry& command : kCommands) {
    out << "  " << command.name << (*command.arguments != '\0' ? " " : "") << command.arguments << "\n      "
        << command.summary << "\n";
  }
  out << "\nOptions:\n"
      << kPortOptions
      << "  --hex         send: list replies in HEX format\n"
         "  --wait MS     send: how long to wait for replies, in milliseconds (default 300)\n"
         "  --seconds S   dac: how long to drive the DAC (default: until interrupted)\n"
         "  --help        show this help, or with a command that command's help\n"
         "  --version     show the version\n\n"
         "Exit status: 0 success, 1 failure (the program's message on standard error), 2 usage error.\n";
}

void printCommandHelp(const CommandEntry& command, std::ostream& out) {
  printUsageLine(command, out);
  out << "\n" << command.details;
  if (command.usesPort) {
    out << "\nPort options:\n" << kPortOptions;
  }
}

}  // namespace quelin::cli
