/*
 * Checks choosePort, which maps a name given on the command line to one entry of the port list, or
 * to an error message. Case is folded when matching, and a path is taken as it stands.
 */
#include "cli/port_choice.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

TEST(PortChoice, FindsTheEntryANameMeans) {
  const std::vector<std::string> entries = {"MIDI Lyra", "MIDI lyra", "MIDI Box", "/dev/ttyUSB0",
                                            "DEMO Virtual theremin"};
  struct Case {
    std::string named;
    std::string port;
    std::string error;
  };
  // An exact match wins over case-folded ones, so 'MIDI lyra' finds its entry while 'midi LYRA'
  // matches two. '/dev/pts/7' is kept though unlisted. 'demo' fails because it is not a whole
  // name.
  const Case cases[] = {
      {"MIDI Box", "MIDI Box", ""},
      {"midi box", "MIDI Box", ""},
      {"demo virtual THEREMIN", "DEMO Virtual theremin", ""},
      {"MIDI lyra", "MIDI lyra", ""},
      {"/dev/pts/7", "/dev/pts/7", ""},
      {"midi LYRA", "", "Port midi LYRA matches more than one entry of the port list (quelinctl ports lists them)"},
      {"COM4", "", "Port COM4 is not in the port list (quelinctl ports lists them)"},
      {"demo", "", "Port demo is not in the port list (quelinctl ports lists them)"},
      {"", "", "Port  is not in the port list (quelinctl ports lists them)"},
  };
  for (const Case& c : cases) {
    const PortChoice choice = choosePort(c.named, entries);
    EXPECT_EQ(choice.port, c.port) << c.named;
    EXPECT_EQ(choice.error, c.error) << c.named;
  }
}

}  // namespace
}  // namespace quelin::cli
