#include "cli/voice_list_text.h"

#include <gtest/gtest.h>

namespace quelin::cli {
namespace {

// A voice as the list shows it: the name, parameter rows with their TAB, a spacer row.
const std::vector<std::string> kRows = {"Caf\xe9\x81", "AlgN\t= 2", " P1\t= 64", "", "Res.  m\t= -256"};

TEST(VoiceListText, TheEqualsSignsStandInOneColumnAndTheNameIsEscaped) {
  EXPECT_EQ(voiceListForTerminal(kRows),
            (std::vector<std::string>{"Caf\xc3\xa9\\x81", "AlgN    = 2", " P1     = 64", "", "Res.  m = -256"}));
  // A name of the code page's letters counts as one column per letter.
  EXPECT_EQ(voiceListForTerminal(std::vector<std::string>{"x", "\xe9\t= 1", "ab\t= 2"}),
            (std::vector<std::string>{"x", "\xc3\xa9  = 1", "ab = 2"}));
}

}  // namespace
}  // namespace quelin::cli
