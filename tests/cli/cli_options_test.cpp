#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

TEST(CliOptions, ReadsCommandsArgumentsAndOptionsAnywhere) {
  const ParseResult parsed =
      parseCommandLine({"--port", "MIDI Box", "send", "0", "-1", "111", "--hex", "222", "--wait=50", "333"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.request.command, "send");
  EXPECT_EQ(parsed.request.arguments, (std::vector<std::string>{"0", "-1", "111", "222", "333"}));
  EXPECT_EQ(parsed.request.port, "MIDI Box");
  EXPECT_TRUE(parsed.request.hex);
  EXPECT_EQ(parsed.request.waitMs, 50);
}

TEST(CliOptions, Defaults) {
  const ParseResult parsed = parseCommandLine({"ports"});
  EXPECT_TRUE(parsed.error.empty());
  EXPECT_EQ(parsed.request.port, std::nullopt);
  EXPECT_FALSE(parsed.request.hex);
  EXPECT_EQ(parsed.request.waitMs, 300);
  EXPECT_FALSE(parsed.request.help);
}

TEST(CliOptions, UsageErrors) {
  const std::vector<std::vector<std::string>> lines = {
      {"--port"},       {"send", "--wait"},        {"--wait", "-5"}, {"--wait", "1.5"},
      {"--wait", "ms"}, {"--wait", "99999999999"}, {"--bogus"},      {"--hex=yes"},
  };
  for (const auto& words : lines) {
    EXPECT_FALSE(parseCommandLine(words).error.empty()) << words.front();
  }
}

TEST(CliOptions, HelpAndVersion) {
  EXPECT_TRUE(parseCommandLine({"--help"}).request.help);
  EXPECT_TRUE(parseCommandLine({"send", "-h"}).request.help);
  EXPECT_TRUE(parseCommandLine({"--version"}).request.version);
  EXPECT_EQ(parseCommandLine({"--port=/dev/pts/3", "ports"}).request.port, "/dev/pts/3");
}

}  // namespace
}  // namespace quelin::cli
