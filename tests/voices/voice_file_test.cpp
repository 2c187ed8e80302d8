/*
 * Tests the voice file in four areas: writing a Voice Manager list byte for byte, the Created and
 * ParamN line texts, reading a file into a name plus words that mark each absent parameter, and
 * loading and saving through the file system with error texts. listOf builds rows as the session
 * does, and the writer maps each row back to a parameter through rowAddress. A round trip
 * therefore returns only parameters that had a named, non-spacer row.
 */
#include "voices/voice_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/file_size_limit.h"
#include "voices/file_test_helpers.h"
#include "voices/file_text.h"
#include "voices/parameter_rows.h"

namespace quelin {
namespace {

using filetest::fixedTime;
using filetest::goldenFile;

// This is the word a read leaves for any parameter the file does not hold.
constexpr std::int32_t kMissing = missingValueMarker;

// The Voice Manager's list for a voice, built row by row as the session builds it.
struct List {
  std::vector<std::string> rows;
  // It starts with one entry, address 0, for the name row, so rowAddress[i] stays the address of
  // rows[i].
  std::vector<std::int32_t> rowAddress{0};
};

List listOf(std::string_view nameRow, const std::array<std::int32_t, kParameterCount>& param, int tableCount = 42) {
  List list;
  list.rows.emplace_back(nameRow);
  const int table = voiceAlgorithmOf(param[0]);
  for (int i = 0; i < kParameterCount; ++i) {
    if (auto row = parameterRow(table, i, param[i], tableCount)) {
      list.rows.push_back(row->text);
      list.rowAddress.push_back(row->address);
    }
  }
  return list;
}

// Parameter 0 is 2, so the list follows algorithm 2. Parameter 12 holds the lowest 32-bit value.
const std::array<std::int32_t, kParameterCount> kChoir = {
    2, 3, -1, 41, 0, 64, 127, 0, 100, -8192, 8191, 4096, -2147483647 - 1, 5, -4096, 4095, 7, 7, 7, 7, 7, 7, 7, 7};

std::string written(const List& list) {
  return writeVoiceFile(list.rows, list.rowAddress, fixedTime());
}

TEST(VoiceFileWriter, WritesTheListByteForByte) {
  // The name row keeps the blanks the instrument had; the file trims them. Parameter 13 is a
  // spacer and parameter 12's line is 20 characters long.
  EXPECT_EQ(written(listOf(" Choir \xE9 ", kChoir)), goldenFile("choir.vx"));
}

TEST(VoiceFileWriter, ThePlaceholderListWritesOnlyTheNameLine) {
  // The name row's leading blanks are trimmed away, leaving "- - -" as the name.
  const List placeholder{{"        - - -"}, {0}};
  EXPECT_EQ(written(placeholder),
            "; QuelinCenter - Voice file\r\n; Created: 6.3.2024 09:05\r\n\r\n[CurrentVoice]\r\nName= - - -\r\n");
  // With no rows at all, the header and an empty Name line are still written.
  EXPECT_EQ(writeVoiceFile({}, {}, fixedTime()),
            "; QuelinCenter - Voice file\r\n; Created: 6.3.2024 09:05\r\n\r\n[CurrentVoice]\r\nName= \r\n");
}

TEST(VoiceFileWriter, RowsWithoutAnAddressAreSkipped) {
  List list = listOf("V", kChoir);
  list.rowAddress.resize(2);  // only row 1 has its address
  const std::string file = written(list);
  // Row 1 is parameter 0 and keeps its address. Row 2 has lost its address, so Param1 is dropped
  // even though its text is in the list.
  EXPECT_NE(file.find("Param0= 2"), std::string::npos);
  EXPECT_EQ(file.find("Param1="), std::string::npos);
}

TEST(VoiceFileWriter, ControlCharactersInsideTheNameCannotBreakTheLine) {
  // CR and LF each become "*", so the embedded text stays on the Name line and is never read as a
  // Param0 key.
  EXPECT_NE(written({{"A\r\nParam0=9"}, {0}}).find("Name= A**Param0=9\r\n"), std::string::npos);
}

TEST(FileText, CreatedLineDateAndTime) {
  struct Case {
    int day, month, year, hour, minute;
    std::string line;
  };
  const Case cases[] = {
      {6, 3, 2024, 9, 5, "; Created: 6.3.2024 09:05"},
      {31, 12, 1999, 23, 59, "; Created: 31.12.1999 23:59"},
      {1, 1, 2030, 0, 0, "; Created: 1.1.2030 00:00"},
  };
  // The day and month are written unpadded, the hour and minute take two digits, and the month and
  // year are converted back from tm's zero-based month and 1900-based year.
  for (const Case& c : cases) {
    std::tm time{};
    time.tm_mday = c.day;
    time.tm_mon = c.month - 1;
    time.tm_year = c.year - 1900;
    time.tm_hour = c.hour;
    time.tm_min = c.minute;
    EXPECT_EQ(createdLine(time), c.line);
  }
}

TEST(FileText, ParameterLinesPadTo20ColumnsOrOneSpace) {
  struct Case {
    int index;
    std::string value;
    std::string line;
  };
  const Case cases[] = {
      {0, "1", "Param0= 1           ; c"},              // 9 characters
      {12, "-12345678", "Param12= -12345678  ; c"},     // 18
      {12, "2147483647", "Param12= 2147483647 ; c"},    // 19: one space
      {12, "-2147483648", "Param12= -2147483648 ; c"},  // 20: one space
      {3, "123456789012345", "Param3= 123456789012345 ; c"},
  };
  // "Param0= 1" is 9 characters, so 11 blanks follow it before "; c". From 19 characters upward a
  // single blank is added.
  for (const Case& c : cases) {
    EXPECT_EQ(parameterLine(c.index, c.value, "c"), c.line);
  }
}

struct ReadCase {
  std::string description;
  std::string file;
  std::string name;
  std::vector<std::pair<int, std::int32_t>> present;  // every other word is missing
};

TEST(VoiceFileReader, ReadsNameAndParametersAndMarksWhatIsMissing) {
  const std::string header = "; QuelinCenter - Voice file\r\n\r\n";
  const ReadCase cases[] = {
      {"only parameter 5, set to 0", header + "[CurrentVoice]\r\nName= N\r\nParam5= 0\r\n", "N", {{5, 0}}},
      {"no section", header + "[Other]\r\nName= N\r\nParam5= 3\r\n", "", {}},
      {"any case, blanks, a comment line",
       header + "[currentvoice]\r\n  NAME =  Lead  \r\n;Param1= 4\r\nparam23=-7 ; x\r\n",
       "Lead",
       {{23, -7}}},
      {"a name cut to 32",
       header + "[CurrentVoice]\r\nName=" + std::string(40, 'n') + "\r\n",
       std::string(32, 'n'),
       {}},
      {"LF line ends", "[CurrentVoice]\nName=x\nParam0=3\n", "x", {{0, 3}}},
      {"ten bytes", "0123456789", "", {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.description);
    const VoiceFileResult result = readVoiceFile(c.file);
    ASSERT_EQ(result.error, FileError::None);
    EXPECT_EQ(result.voice.name, c.name);
    std::array<std::int32_t, kParameterCount> expected;
    // Start with every word missing, then put in only the parameters this case lists.
    expected.fill(kMissing);
    for (const auto& [index, value] : c.present) {
      expected[index] = value;
    }
    EXPECT_EQ(result.voice.words, expected);
  }
}

// Ten bytes without any section read without error, while these nine bytes give NoData despite
// holding a section, so size decides between the two.
TEST(VoiceFileReader, NineBytesAreNoDataEvenWithASection) {
  const VoiceFileResult result = readVoiceFile("[V]\r\nA=1\n");
  EXPECT_EQ(result.error, FileError::NoData);
  EXPECT_EQ(fileErrorText(result.error), "No data in file");
}

TEST(VoiceFileReader, TheGoldenFileReadsBackAsTheListShowedIt) {
  const VoiceFileResult result = readVoiceFile(goldenFile("choir.vx"));
  ASSERT_EQ(result.error, FileError::None);
  EXPECT_EQ(result.voice.name, "Choir \xE9");
  for (int i = 0; i < kParameterCount; ++i) {
    // The spacer (13) and the unnamed parameters (16..23) are not in the file.
    const bool inFile = i < 16 && i != 13;
    EXPECT_EQ(result.voice.words[i], inFile ? kChoir[i] : kMissing) << i;
  }
}

TEST(VoiceFileReader, AVoiceRoundTripsThroughItsFileForEveryAlgorithm) {
  for (std::int32_t algorithm = 0; algorithm < 6; ++algorithm) {
    std::array<std::int32_t, kParameterCount> param{};
    for (int i = 0; i < kParameterCount; ++i) {
      // Parameter 0 selects the algorithm and the other parameters alternate in sign. For
      // algorithm 3, parameter 5 is 5003 and parameter 6 is -6003, so every word differs.
      param[i] = i == 0 ? algorithm : (i % 2 == 0 ? -1 : 1) * (1000 * i + algorithm);
    }
    const List list = listOf("Voice " + std::to_string(algorithm), param);
    const VoiceFileResult result = readVoiceFile(written(list));
    ASSERT_EQ(result.error, FileError::None);
    EXPECT_EQ(result.voice.name, "Voice " + std::to_string(algorithm));
    for (int i = 0; i < kParameterCount; ++i) {
      const ParameterDescriptor& descriptor = parameterDescriptor(algorithm, i);
      // A word comes back only if its descriptor gives it a shown, non-spacer row; all others read
      // as missing.
      const bool written = descriptor.shown() && !descriptor.spacer();
      EXPECT_EQ(result.voice.words[i], written ? param[i] : kMissing) << algorithm << "/" << i;
    }
  }
}

TEST(VoiceFiles, LoadingAndSavingTellWhatWentWrong) {
  const filetest::TemporaryFolder folder;
  filetest::putFile(folder.path() / "short.vx", "[V]\r\nA=1\n");
  EXPECT_EQ(loadVoiceFile(folder.path() / "missing.vx").error, FileError::CannotRead);
  // A folder path also gives CannotRead.
  EXPECT_EQ(loadVoiceFile(folder.path()).error, FileError::CannotRead);
  EXPECT_EQ(loadVoiceFile(folder.path() / "short.vx").error, FileError::NoData);
  EXPECT_EQ(fileErrorText(FileError::CannotRead), "Can't read file");
  // The parent folder "no" does not exist, so the file cannot be created.
  EXPECT_EQ(saveFileBytes(folder.path() / "no" / "v.vx", "x"), FileError::NotSaved);
  EXPECT_EQ(fileErrorText(FileError::NotSaved), "File not saved");
  EXPECT_EQ(fileErrorText(FileError::None), "");
}

TEST(VoiceFiles, ASavedFileLoadsBack) {
  const filetest::TemporaryFolder folder;
  const auto path = folder.path() / "choir.vx";
  ASSERT_EQ(saveFileBytes(path, written(listOf("Choir", kChoir))), FileError::None);
  const VoiceFileResult result = loadVoiceFile(path);
  ASSERT_EQ(result.error, FileError::None);
  EXPECT_EQ(result.voice.name, "Choir");
  // The lowest 32-bit value survives the trip through disk unchanged.
  EXPECT_EQ(result.voice.words[12], -2147483647 - 1);
}

TEST(VoiceFiles, ASaveThatFailsHalfWayKeepsThePreviousFile) {
  const filetest::TemporaryFolder folder;
  const auto path = folder.path() / "choir.vx";
  const std::string previous = goldenFile("choir.vx");
  filetest::putFile(path, previous);
  FileError error;
  {
    const FileSizeLimit limit(100);  // the new file breaks off after 100 bytes
    // The block ends the limit's lifetime before the checks below read the folder.
    error = saveFileBytes(path, written(listOf("Other", kChoir)));
  }
  EXPECT_EQ(error, FileError::NotSaved);
  // Comparing with the bytes put there beforehand shows that the cut-off new file never replaced
  // the target.
  EXPECT_EQ(filetest::fileBytes(path), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";
}

}  // namespace
}  // namespace quelin
