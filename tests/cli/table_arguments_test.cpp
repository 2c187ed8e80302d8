/*
 * Checks parseTableArguments, which takes a command name, its positional arguments and the --png
 * value, and returns a table number and a file or a message. save and load need N and a file; show
 * needs only N and takes its file from --png.
 */
#include "cli/table_arguments.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

TEST(TableArguments, EachCommandTakesATableAndAFile) {
  struct Case {
    std::string command;
    std::vector<std::string> arguments;
    std::optional<std::string> png;
    std::int32_t table;
    std::string file;
  };
  // N may be hexadecimal, so 0x10 gives table 16, and a file name with a space is kept whole.
  const Case cases[] = {
      {"table save", {"0", "a b.tb"}, std::nullopt, 0, "a b.tb"},
      {"table load", {"41", "/tmp/t.tb"}, std::nullopt, 41, "/tmp/t.tb"},
      {"table load", {"0x10", "t.tb"}, std::nullopt, 16, "t.tb"},
      {"table show", {"7"}, "p.png", 7, "p.png"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseTableArguments(c.command, c.arguments, c.png);
    ASSERT_TRUE(std::holds_alternative<TableArguments>(parsed)) << c.command << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<TableArguments>(parsed).table, c.table) << c.command;
    EXPECT_EQ(std::get<TableArguments>(parsed).file, c.file) << c.command;
  }
}

TEST(TableArguments, TheMessageNamesTheBadArgument) {
  struct Case {
    std::string command;
    std::vector<std::string> arguments;
    std::optional<std::string> png;
    std::string message;
  };
  // Tables run from 0 to 41. A number outside that range or a non-number gives the same message
  // with the argument quoted. --png is refused on save and load and required on show, and an empty
  // file name is refused.
  const Case cases[] = {
      {"table save", {"1"}, std::nullopt, "table save needs N FILE.tb, got 1 values"},
      {"table load", {"1", "a.tb", "b.tb"}, std::nullopt, "table load needs N FILE.tb, got 3 values"},
      {"table save", {"42", "a.tb"}, std::nullopt, "the table is 0..41, not '42'"},
      {"table load", {"-1", "a.tb"}, std::nullopt, "the table is 0..41, not '-1'"},
      {"table save", {"one", "a.tb"}, std::nullopt, "the table is 0..41, not 'one'"},
      {"table save", {"1", ""}, std::nullopt, "the file name is empty"},
      {"table save", {"1", "a.tb"}, "p.png", "--png is an option of table show"},
      {"table show", {"3"}, std::nullopt, "table show needs --png FILE"},
      {"table show", {"3", "p.png"}, "p.png", "table show needs N, got 2 values"},
      {"table show", {"50"}, "p.png", "the table is 0..41, not '50'"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseTableArguments(c.command, c.arguments, c.png);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

}  // namespace
}  // namespace quelin::cli
