/*
 * Holds the fixed table of every quelinctl command (its name, argument pattern, whether it talks
 * to the instrument, a one-line summary, its full help text and the function that runs it) and
 * answers lookups and help printing from it. Two-word names such as "voice show" form groups: a
 * group's word alone is recognized by matching it as a prefix of the table's names, and the
 * group's members are listed without that word. The usage line, the overview listing and each
 * command's help are all built from the same entries, so they stay in step with the table.
 * Commands that use a port get the shared port options appended. Lookups return pointers into the
 * static table, which lasts for the whole run.
 */
#include "cli/command_table.h"

#include <algorithm>
#include <array>

#include "cli/commands.h"

namespace quelin::cli {

namespace {

// Shared by three printers: it follows a group's help, follows a command's own help only when that
// command uses a port, and opens the Options section of the full usage. Descriptions start at
// column 16 to line up with the other option lists.
constexpr const char* kPortOptions =
    "  --port NAME   the port: an entry of 'quelinctl ports' (case aside when that is unique) or a\n"
    "                device path; default: the port the window saved\n"
    "  --demo        the built-in demo instrument, short for --port \"DEMO Virtual theremin\"\n"
    "  --trace FILE  write every frame sent and received to FILE, one line each (the file is\n"
    "                created, or emptied first)\n";

// The array size must equal the number of entries, 24 here, and one more entry without raising it
// fails to compile. Table order is the order of every listing, including groupCommandNames. Each
// field order is name, arguments, usesPort, summary, details, run. Arguments is "" for none, and a
// grouped name has exactly one space between the group word and its own word.
const std::array<CommandEntry, 24> kCommands = {{
    {"ports", "", false, "list the ports, one per line",
     "Lists the ports as the Misc page's port list shows them, one per line.\n", runPorts},
    {"doctor", "", true, "check what keeps you from reaching the instrument, and say what to do",
     "Checks what keeps you from reaching the instrument on this machine and says what to do, one\n"
     "line per check, each starting with ok, note, warn or FAIL:\n"
     "  - the port: the one --port names, else the saved one, and whether it is there now\n"
     "  - each USB serial device (/dev/ttyUSB*, /dev/ttyACM*): whether you may open it for\n"
     "    reading and writing (if not: its group, your groups, its access list) and whether\n"
     "    another program holds it\n"
     "  - ModemManager, which may take a USB serial device for a few seconds after plug-in\n"
     "  - the MIDI service: the ALSA sequencer, or a JACK server that runs (none is started)\n"
     "Nothing is sent and nothing is changed; a device is opened for a moment, its line settings\n"
     "left alone. Exit status 0 when nothing blocks (warnings and notes do not), 1 when something\n"
     "does, 2 on a usage error.\n",
     runDoctor},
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
    {"voice show", "", true, "read the current voice and list its rows as the Voice Manager shows them",
     "Reads the instrument's current voice on the Voice Manager page and prints its list: the\n"
     "voice's name, then one \"Name = value\" row per parameter (spacer rows are empty lines). The\n"
     "rows count from 0, the name; 'quelinctl voice set ROW VALUE' takes that number.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceShow},
    {"voice select", "N", true, "make voice N (0..11) the current voice",
     "Makes voice N (0..11) the instrument's current voice, as its radio button does, and prints\n"
     "\"Voice N: NAME\" once the instrument has reported it and the page has read it.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceSelect},
    {"voice attack", "N", true, "set the volume attack level N (0..3)",
     "Sets the volume attack level N (0..3), as its radio button does, and prints \"Volume attack: N\"\n"
     "once the instrument reports it.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceAttack},
    {"voice mute", "on|off", true, "mute or sound the instrument's output",
     "Mutes (on) or sounds (off) the instrument's output, as the \"Mute\" box does, and prints\n"
     "\"Mute: on\" or \"Mute: off\" once the instrument reports it. Nothing is sent when the output is\n"
     "already so.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceMute},
    {"voice set", "ROW VALUE", true, "type VALUE into parameter row ROW of the current voice",
     "Writes a parameter of the current voice as typing VALUE into the editor of row ROW and\n"
     "pressing Enter does: ROW counts the rows 'quelinctl voice show' prints (0 is the name, so\n"
     "parameters are 1..24), VALUE is decimal or 0x-prefixed hexadecimal and is held to the\n"
     "parameter's range as the window holds it (with a warning). Prints the row once the\n"
     "instrument shows the value. The voice is changed, not stored: 'quelinctl voice store' stores it.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceSet},
    {"voice rename", "TEXT", true, "rename the current voice",
     "Renames the instrument's current voice as editing the name row does (its first 32\n"
     "characters; the instrument keeps Windows-1252 text) and prints \"Name: TEXT\" once the\n"
     "voice has been read back. The voice is changed, not stored: 'quelinctl voice store' stores it.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceRename},
    {"voice store", "", true, "store the current voice in its slot (Apply)",
     "Stores the instrument's current voice, with the changes made to it, in its voice slot, as\n"
     "\"Apply\" does, and prints \"Voice N stored\" once the voice has been read back.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceStore},
    {"voice save", "FILE.vx", true, "save the current voice into a voice file",
     "Reads the instrument's current voice and saves it as \"Save to file...\" does, into FILE (an\n"
     "existing file is replaced whole, or left as it was when the save fails).\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceSave},
    {"voice load", "FILE.vx", true, "write a voice file into the current voice",
     "Writes the voice in FILE into the instrument's current voice as \"Load from file...\" does,\n"
     "and waits until the voice has been read back. A file that cannot be read or holds under 10\n"
     "bytes is refused before the port is opened. The voice is not stored: 'quelinctl voice store'\n"
     "stores it.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceLoad},
    {"voice diff", "FILE.vx", true, "list the rows where the current voice and a voice file differ",
     "Reads the instrument's current voice and prints each row of its list whose value differs\n"
     "from FILE's, as 'quelinctl voice show' prints the row, followed by \"(file: VALUE)\"; the name\n"
     "row compares the names. Parameters the file does not hold are not compared. Exit status 0\n"
     "when they agree, 1 when they differ (or on failure), 2 on a usage error.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runVoiceDiff},
    {"config save", "FILE.cfg", true, "save the instrument's whole voice set into a configuration file",
     "Reads the instrument's voice memory (all twelve voices, and the current voice and attack\n"
     "as the ones to start with) and saves it as \"Save configuration....\" does, into FILE.\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runConfigSave},
    {"config load", "FILE.cfg [--no-backup]", true, "write a configuration file into the instrument",
     "Writes the configuration in FILE into the instrument as \"Load configuration..\" does: all\n"
     "twelve voices are overwritten. First the instrument's own configuration is saved into\n"
     "$XDG_DATA_HOME/QuelinCenter/backups/ (default ~/.local/share/QuelinCenter/backups/), named by\n"
     "the instrument's serial name and the time, and that file's path is printed; a load that\n"
     "fails leaves it there. A file that cannot be read or holds under 10 bytes is refused before\n"
     "the port is opened. A failed transfer gives the window's notice. The command gives up when\n"
     "no echo comes for 3 seconds.\n\n"
     "Options:\n"
     "  --no-backup   do not save the instrument's configuration first\n",
     runConfigLoad},
    {"table save", "N FILE.tb", true, "save table N (0..41) of the instrument into a table file",
     "Chooses table N (0..41) on the Voice Manager page's table area, reads it out of the\n"
     "instrument and saves it as \"Save to file...\" does, into FILE (an existing file is replaced\n"
     "whole, or left as it was when the save fails).\n"
     "The command gives up when no echo comes for 3 seconds.\n",
     runTableSave},
    {"table load", "N FILE.tb [--yes]", true, "write a table file into table N (0..41)",
     "Writes the table in FILE into table N (0..41) of the instrument as \"Load from file...\" and\n"
     "\"Yes\" on \"OK to load?\" do, and waits for its four blocks, their commits and the table's\n"
     "preview read back. Without --yes the file is checked and the question printed, and nothing is\n"
     "written. A file that cannot be read or holds under 10 bytes is refused before the port is\n"
     "opened. A failed transfer gives the window's notice.\n"
     "The command gives up when no echo comes for 3 seconds.\n\n"
     "Options:\n"
     "  --yes         answer \"OK to load?\" with \"Yes\"\n",
     runTableLoad},
    {"table show", "N --png FILE", true, "save the preview of table N (0..41) as a PNG picture",
     "Chooses table N (0..41) on the Voice Manager page's table area, reads its preview and saves\n"
     "the picture the window shows of it (128 x 128) as a PNG file.\n"
     "The command gives up when no echo comes for 3 seconds.\n\n"
     "Options:\n"
     "  --png FILE    the picture's file\n",
     runTableShow},
    {"firmware check", "FILE.hex", false, "check a firmware file and estimate its write",
     "Checks FILE as \"Load firmware\" does, without a port, and prints the sections it would\n"
     "overwrite as the window's question lists them, the number of blocks it writes and the\n"
     "estimated time of the write at 38400 baud. A file refused gives the window's message.\n",
     runFirmwareCheck},
    {"firmware write", "FILE.hex [--yes]", true, "write a firmware file into the instrument",
     "Writes FILE into the instrument as \"Load firmware\" on the General Info page does, with its\n"
     "question answered \"OK\" only when --yes is given; without it the file is checked, the\n"
     "question printed, and nothing is written. The share written shows on standard error when\n"
     "that is a terminal. At the end the instrument restarts, and the command waits until it\n"
     "answers again. A failed transfer gives the window's notice. The command gives up when no echo\n"
     "comes for 3 seconds.\n\n"
     "Options:\n"
     "  --yes         answer the question with \"OK\"\n",
     runFirmwareWrite},
    {"view volume", "--png FILE [--seconds S]", true, "watch the volume input for S seconds and save its picture",
     "Opens the Volume Input page, lets it draw the instrument's volume sweeps for S seconds and\n"
     "saves the view's picture (256 x 256) as a PNG file, then prints the ADC value, the resonance\n"
     "and the phase delay the page shows. When no sweep came in the command says \"Disconnected!\"\n"
     "and leaves FILE alone.\n\n"
     "Options:\n"
     "  --png FILE    the picture's file\n"
     "  --seconds S   how long to watch, above 0 (default 2)\n",
     runViewVolume},
    {"view pitch", "--png FILE [--seconds S] [--timebase 0..3]", true,
     "watch the pitch input for S seconds and save its picture",
     "Opens the Pitch Input page with a horizontal scale chosen, lets it draw the instrument's\n"
     "pitch signal for S seconds and saves the view's picture (254 x 256, as the page shows it) as a\n"
     "PNG file, then prints the audio frequency. When no pitch data came in the command says\n"
     "\"Disconnected!\" and leaves FILE alone.\n\n"
     "Options:\n"
     "  --png FILE       the picture's file\n"
     "  --seconds S      how long to watch, above 0 (default 2)\n"
     "  --timebase N     the horizontal scale: 0 1s/div (default), 1 50ms/div, 2 5ms/div,\n"
     "                   3 0.5ms/div\n",
     runViewPitch},
}};

// Builds one line, e.g. "voice select" gives "Usage: quelinctl [--port NAME | --demo] voice select
// N", while "ports" (no port, no arguments) gives just "Usage: quelinctl ports".
void printUsageLine(const CommandEntry& command, std::ostream& out) {
  out << "Usage: quelinctl ";
  if (command.usesPort) {
    out << "[--port NAME | --demo] ";
  }
  out << command.name;
  // Arguments is never null, only possibly empty; testing the first character keeps an empty
  // pattern from leaving a trailing space.
  if (*command.arguments != '\0') {
    out << " " << command.arguments;
  }
  out << "\n";
}

// The commands of a group ("voice show", ...) are named by the group's word and their own.
bool inGroup(const CommandEntry& command, const std::string& group) {
  const std::string name = command.name;
  // Requiring the name to be longer guarantees that name[group.size()] exists, and the space test
  // keeps "voice" from matching a longer first word. Example: group "voice" with name "voice show"
  // gives 10 > 5, a prefix match and name[5] == ' ', so it is true. Group "voice show" against
  // that same name fails on size, so a full command is never its own group.
  return name.size() > group.size() && name.compare(0, group.size(), group) == 0 && name[group.size()] == ' ';
}

}  // namespace

// Exact, case-sensitive match against each entry in turn. A group word alone, such as "voice",
// matches no entry and yields nullptr.
const CommandEntry* findCommand(const std::string& name) {
  for (const CommandEntry& command : kCommands) {
    if (name == command.name) {
      return &command;
    }
  }
  return nullptr;
}

bool isCommandGroup(const std::string& word) {
  // An empty word is answered false at once. Otherwise the word is a group when at least one entry
  // starts with it followed by a space.
  return !word.empty() && std::any_of(kCommands.begin(), kCommands.end(),
                                      [&word](const CommandEntry& command) { return inGroup(command, word); });
}

std::string groupCommandNames(const std::string& group) {
  std::string names;
  for (const CommandEntry& command : kCommands) {
    if (inGroup(command, group)) {
      // The offset skips the group word and its space: group "voice" moves "voice show" by 6 to
      // "show". The separator goes only between names, so the voice group gives "show, select,
      // attack, mute, set, rename, store, save, load, diff" in table order.
      names += (names.empty() ? "" : ", ") + std::string(command.name + group.size() + 1);
    }
  }
  return names;
}

void printGroupHelp(const std::string& group, std::ostream& out) {
  out << "Usage: quelinctl [--port NAME | --demo] " << group << " COMMAND [ARGUMENTS]\n"
      << "       quelinctl " << group << " COMMAND --help\n\nCommands:\n";
  for (const CommandEntry& command : kCommands) {
    if (inGroup(command, group)) {
      // Each member takes two lines: its full name (group word included) with its arguments, then
      // its summary indented by six spaces.
      out << "  " << command.name << (*command.arguments != '\0' ? " " : "") << command.arguments << "\n      "
          << command.summary << "\n";
    }
  }
  // Group members are reached through their group, so the port options close the list the same way
  // they do for a single command.
  out << "\nPort options:\n" << kPortOptions;
}

// Every entry is listed in table order, grouped commands under their full names. The per-command
// options after kPortOptions are written out here rather than taken from the table, so a new
// option shows in this overview only when it is added here too.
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
         "  --seconds S   dac: how long to drive the DAC (default: until interrupted);\n"
         "                view: how long to watch (default 2)\n"
         "  --no-backup   config load: do not save the instrument's configuration first\n"
         "  --yes         table load, firmware write: answer the question, and write\n"
         "  --png FILE    table show, view: the picture's file\n"
         "  --timebase N  view pitch: the horizontal scale 0..3 (default 0, 1s/div)\n"
         "  --help        show this help, or with a command that command's help\n"
         "  --version     show the version\n\n"
         "Exit status: 0 success, 1 failure (the program's message on standard error), 2 usage error.\n";
}

// Prints the usage line, a blank line, then the details text, which ends in its own newline. Port
// options follow only for port-using commands, so "ports" and "firmware check" end after their
// details.
void printCommandHelp(const CommandEntry& command, std::ostream& out) {
  printUsageLine(command, out);
  out << "\n" << command.details;
  if (command.usesPort) {
    out << "\nPort options:\n" << kPortOptions;
  }
}

}  // namespace quelin::cli
