/*
 * Tests the command-line parser through its ParseResult: where commands, arguments and options may
 * stand, the defaults, the usage error for each kind of bad word, and how a group word such as
 * config, voice, table, firmware or view joins the next word into one command. Options may come
 * before, between or after the command words, in "--name value" or "--name=value" form.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include "link/demo_port_name.h"

namespace quelin::cli {
namespace {

TEST(CliOptions, ReadsCommandsArgumentsAndOptionsAnywhere) {
  // A word with one leading dash such as "-1" stays an argument here, while "-h" elsewhere asks
  // for help.
  const ParseResult parsed =
      parseCommandLine({"--port", "MIDI Box", "send", "0", "-1", "111", "--hex", "222", "--wait=50", "333"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.request.command, "send");
  EXPECT_EQ(parsed.request.arguments, (std::vector<std::string>{"0", "-1", "111", "222", "333"}));
  EXPECT_EQ(parsed.request.port, "MIDI Box");
  // --hex takes no value, so the "222" after it stays an argument.
  EXPECT_TRUE(parsed.request.hex);
  EXPECT_EQ(parsed.request.waitMs, 50);
}

TEST(CliOptions, Defaults) {
  const ParseResult parsed = parseCommandLine({"ports"});
  EXPECT_TRUE(parsed.error.empty());
  // Without --port the port stays empty rather than getting a default name.
  EXPECT_EQ(parsed.request.port, std::nullopt);
  EXPECT_FALSE(parsed.request.hex);
  // 300 is the wait in milliseconds when --wait is not given.
  EXPECT_EQ(parsed.request.waitMs, 300);
  EXPECT_FALSE(parsed.request.help);
}

TEST(CliOptions, UsageErrorsNameTheFirstBadWord) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  // Each case expects the error of its first bad word: {"bogus", "--wait", "x"} reports the
  // unknown command, while {"--wait", "x", "bogus"} reports the wait value. An empty "--png=" or
  // "--trace=" gets its own message, different from a missing value.
  const Case cases[] = {
      {{"--port"}, "--port needs a value"},
      {{"send", "--wait"}, "--wait needs a value"},
      {{"--wait", "-5"}, "--wait needs a number of milliseconds, not '-5'"},
      {{"--wait", "1.5"}, "--wait needs a number of milliseconds, not '1.5'"},
      {{"--wait", "ms"}, "--wait needs a number of milliseconds, not 'ms'"},
      {{"--wait", "99999999999"}, "--wait needs a number of milliseconds, not '99999999999'"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--hex=yes"}, "--hex takes no value, got '--hex=yes'"},
      {{"--demo=1"}, "--demo takes no value, got '--demo=1'"},
      {{"dac", "--seconds", "0"}, "--seconds needs a number of seconds above 0, not '0'"},
      {{"dac", "--seconds=-1"}, "--seconds needs a number of seconds above 0, not '-1'"},
      {{"dac", "--seconds", "soon"}, "--seconds needs a number of seconds above 0, not 'soon'"},
      {{"bogus", "--wait", "x"}, "unknown command 'bogus'"},
      {{"--wait", "x", "bogus"}, "--wait needs a number of milliseconds, not 'x'"},
      {{"--demo", "--port", "COM1", "info"}, "--demo and --port both name a port"},
      {{"--port", "COM1", "info", "--demo"}, "--demo and --port both name a port"},
      {{"voice", "bogus", "1"}, "unknown voice command 'bogus'"},
      {{"config", "show"}, "unknown config command 'show'"},
      {{"show", "voice"}, "unknown command 'show'"},
      {{"config", "load", "x.cfg", "--no-backup=yes"}, "--no-backup takes no value, got '--no-backup=yes'"},
      {{"table", "load", "1", "x.tb", "--yes=no"}, "--yes takes no value, got '--yes=no'"},
      {{"table", "show", "1", "--png"}, "--png needs a value"},
      {{"table", "show", "1", "--png="}, "--png needs a file name"},
      {{"table", "erase"}, "unknown table command 'erase'"},
      {{"firmware", "flash"}, "unknown firmware command 'flash'"},
      {{"view", "pitch", "--timebase", "4"}, "--timebase needs 0, 1, 2 or 3, not '4'"},
      {{"view", "pitch", "--timebase=-1"}, "--timebase needs 0, 1, 2 or 3, not '-1'"},
      {{"view", "pitch", "--timebase", "1s"}, "--timebase needs 0, 1, 2 or 3, not '1s'"},
      {{"view", "scope"}, "unknown view command 'scope'"},
      {{"info", "--trace"}, "--trace needs a value"},
      {{"info", "--trace="}, "--trace needs a file name"},
  };
  // The first word is streamed on failure to tell the cases apart.
  for (const Case& c : cases) {
    EXPECT_EQ(parseCommandLine(c.words).error, c.error) << c.words.front();
  }
}

TEST(CliOptions, TraceNamesItsFile) {
  EXPECT_EQ(parseCommandLine({"--trace", "t.txt", "info"}).request.trace, "t.txt");
  EXPECT_EQ(parseCommandLine({"info", "--trace=/tmp/t.txt"}).request.trace, "/tmp/t.txt");
  EXPECT_EQ(parseCommandLine({"info"}).request.trace, std::nullopt);
}

TEST(CliOptions, DemoIsShortForTheDemoPort) {
  const ParseResult parsed = parseCommandLine({"info", "--demo"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.request.port, kDemoPortName);
  // Giving --demo twice is no error; it still names the demo port.
  EXPECT_EQ(parseCommandLine({"--demo", "--demo", "info"}).request.port, kDemoPortName);
}

TEST(CliOptions, HelpAndVersion) {
  EXPECT_TRUE(parseCommandLine({"--help"}).request.help);
  EXPECT_TRUE(parseCommandLine({"send", "-h"}).request.help);
  EXPECT_TRUE(parseCommandLine({"--version"}).request.version);
  // The equals form takes the whole rest of the word as the port name, slashes included.
  EXPECT_EQ(parseCommandLine({"--port=/dev/pts/3", "ports"}).request.port, "/dev/pts/3");
  // Help after a command keeps the command, so the request records whose help was asked for.
  const ParseResult commandHelp = parseCommandLine({"dac", "--help"});
  EXPECT_TRUE(commandHelp.request.help);
  EXPECT_EQ(commandHelp.request.command, "dac");
}

TEST(CliOptions, AGroupsWordAndItsCommandNameOneCommand) {
  // --demo may stand between a group word and its command name, and --no-backup before both.
  const ParseResult load = parseCommandLine({"--no-backup", "config", "--demo", "load", "x.cfg"});
  ASSERT_TRUE(load.error.empty()) << load.error;
  EXPECT_EQ(load.request.command, "config load");
  EXPECT_EQ(load.request.arguments, std::vector<std::string>{"x.cfg"});
  EXPECT_TRUE(load.request.noBackup);

  // A group's own name among the arguments is an argument.
  const ParseResult rename = parseCommandLine({"voice", "rename", "voice"});
  EXPECT_EQ(rename.request.command, "voice rename");
  EXPECT_EQ(rename.request.arguments, std::vector<std::string>{"voice"});
  EXPECT_FALSE(rename.request.noBackup);

  // The equals form keeps a blank inside the value: the png name is "t 5.png".
  const ParseResult show = parseCommandLine({"--png=t 5.png", "table", "show", "5"});
  EXPECT_EQ(show.request.command, "table show");
  EXPECT_EQ(show.request.png, "t 5.png");
  const ParseResult write = parseCommandLine({"firmware", "write", "x.hex", "--yes"});
  EXPECT_EQ(write.request.command, "firmware write");
  EXPECT_TRUE(write.request.yes);
  EXPECT_FALSE(parseCommandLine({"firmware", "write", "x.hex"}).request.yes);
  // --timebase may come before the command name, and --seconds accepts a fraction.
  const ParseResult pitch = parseCommandLine({"view", "--timebase=3", "pitch", "--png", "p.png", "--seconds", "0.5"});
  ASSERT_TRUE(pitch.error.empty()) << pitch.error;
  EXPECT_EQ(pitch.request.command, "view pitch");
  EXPECT_EQ(pitch.request.timebase, 3);
  EXPECT_EQ(pitch.request.seconds, 0.5);
  // Without --timebase the optional stays empty and tests false.
  EXPECT_FALSE(parseCommandLine({"view", "volume"}).request.timebase);

  // The group alone is for its help, or for the usage error that lists its commands.
  const ParseResult group = parseCommandLine({"voice", "--help"});
  // A group word alone with help is not an error; its command is just the group name.
  EXPECT_TRUE(group.error.empty());
  EXPECT_EQ(group.request.command, "voice");
  EXPECT_TRUE(group.request.help);
}

}  // namespace
}  // namespace quelin::cli
