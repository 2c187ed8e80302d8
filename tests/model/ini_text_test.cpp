/*
 * Checks two functions. withIniValue returns the text of an INI file with one key set in one
 * section and everything else as it was. iniSectionValues reads one section's keys and values into
 * IniValues, and each withIniValue case is read back with it to confirm the value that was set.
 */
#include "model/ini_text.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

TEST(IniText, SettingAValueChangesOnlyThatValue) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;  // with Port set to "COM3" in [Settings]
  };
  // Trailing spaces after an old value go with it, and each line keeps its ending. A key missing
  // from a present section is added after that section's last key, and a missing section is
  // appended after a blank line.
  const Case cases[] = {
      {"an empty file gets the section", "", "[Settings]\nPort=COM3\n"},
      {"a value is replaced in place, spacing kept", "; mine\n[Settings]\nPort = COM1  \nOther=1\n",
       "; mine\n[Settings]\nPort = COM3\nOther=1\n"},
      {"CR LF lines stay CR LF", "[Settings]\r\nPort=COM1\r\nOther=1\r\n", "[Settings]\r\nPort=COM3\r\nOther=1\r\n"},
      {"a missing key goes after the section's last key, before the next section",
       "[Settings]\nOther=1\n\n; next\n[Window]\nPort=keep\n",
       "[Settings]\nOther=1\nPort=COM3\n\n; next\n[Window]\nPort=keep\n"},
      {"a key of another section is not ours", "[Window]\nPort=keep\n",
       "[Window]\nPort=keep\n\n[Settings]\nPort=COM3\n"},
      {"an unterminated last line is ended before the new one", "[Settings]\nOther=1",
       "[Settings]\nOther=1\nPort=COM3\n"},
      {"an unterminated value line stays unterminated", "[Settings]\nPort=COM1", "[Settings]\nPort=COM3"},
      {"every definition changes, so that none reads stale",
       "[Settings]\nPort=COM1\n[Window]\nx=1\n[Settings]\nPort=COM2\n",
       "[Settings]\nPort=COM3\n[Window]\nx=1\n[Settings]\nPort=COM3\n"},
      {"comments and odd lines pass as they are", "# tool: v2\n[Settings]\n;Port=COM9\nnot a key\nPort=\n",
       "# tool: v2\n[Settings]\n;Port=COM9\nnot a key\nPort=COM3\n"},
  };
  for (const auto& c : cases) {
    const std::string after = withIniValue(c.before, "[Settings]", "Port", "COM3");
    EXPECT_EQ(after, c.after) << c.what;
    EXPECT_EQ(iniSectionValues(after, "[Settings]").at("Port"), "COM3") << c.what;
  }
}

TEST(IniText, ReadsOneSectionLastDefinitionWinning) {
  // Keys before any section and keys in [Window] are ignored. Spaces around keys and values are
  // trimmed, the CR of a CR LF line is dropped, and comment lines are skipped. The second
  // [Settings] supplies COM2, since the last definition wins.
  const IniValues values = iniSectionValues(
      "Port=none\n[Settings]\n Port = COM1 \r\n;Other=x\n[Window]\nOther=2\n[Settings]\nLast=9\n"
      "Port=COM2\n",
      "[Settings]");
  EXPECT_EQ(values, (IniValues{{"Port", "COM2"}, {"Last", "9"}}));
}

}  // namespace
}  // namespace quelin
