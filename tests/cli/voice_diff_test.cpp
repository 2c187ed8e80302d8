#include "cli/voice_diff.h"

#include <gtest/gtest.h>

#include "voices/voice_record.h"

namespace quelin::cli {
namespace {

// A voice as the list shows it: the name, parameter rows with their TAB, a spacer row; with the
// byte address of each row's parameter.
const std::vector<std::string> kRows = {"Caf\xe9\x81", "AlgN\t= 2", " P1\t= 64", "", "Res.  m\t= -256"};
const std::vector<std::int32_t> kAddresses = {0, 32, 52, 56, 60};

LoadedVoice fileVoice(const std::string& name) {
  LoadedVoice voice;
  voice.name = name;
  voice.words.fill(missingValueMarker);
  return voice;
}

TEST(VoiceDiff, ListsTheRowsWhoseValuesDifferFromTheFile) {
  struct Case {
    const char* what;
    LoadedVoice file;
    std::vector<std::string> lines;
  };
  LoadedVoice same = fileVoice("Caf\xe9\x81");
  same.words[0] = 2;
  same.words[5] = 64;
  same.words[7] = -256;
  LoadedVoice differing = same;
  differing.name = "Lead";
  differing.words[5] = 65;
  differing.words[7] = -255;
  LoadedVoice hidden = same;
  hidden.words[6] = 7;  // the spacer row's parameter: the list shows no value to compare
  hidden.words[9] = 7;  // a parameter the list does not show
  const Case cases[] = {
      {"the same voice", same, {}},
      {"a file that holds nothing but the name", fileVoice("Caf\xe9\x81"), {}},
      {"parameters the list does not show", hidden, {}},
      {"a name and two values",
       differing,
       {"Caf\xc3\xa9\\x81  (file: Lead)", " P1     = 64  (file: 65)", "Res.  m = -256  (file: -255)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(voiceDifferences(kRows, kAddresses, c.file), c.lines) << c.what;
  }
}

TEST(VoiceDiff, TheNameIsComparedAsAVoiceFileHoldsIt) {
  // A voice file holds the name without the blanks around it; an empty one clears the name.
  const std::vector<std::string> rows = {"  Lead  ", "AlgN\t= 2"};
  EXPECT_TRUE(voiceDifferences(rows, kAddresses, fileVoice("Lead")).empty());
  EXPECT_EQ(voiceDifferences(rows, kAddresses, fileVoice("")), std::vector<std::string>{"  Lead    (file: )"});
}

}  // namespace
}  // namespace quelin::cli
