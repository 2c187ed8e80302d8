/*
 * Tests the voice configuration file in three stages: writing a ConfigurationImage plus startup
 * voice and attack to text, reading that text into a LoadedConfiguration, and applyConfiguration
 * copying it back into an image. A golden file pins the writer byte for byte. Round trips check
 * that write, read, apply and write again gives the first file, and that the image survives
 * conversion to table words and back. Further tests cover the startup range, missing sections, the
 * nine-byte no-data cut-off, name length, the memo lines, and a save that fails under a size limit
 * without touching the previous file.
 */
#include "voices/configuration_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/file_size_limit.h"
#include "voices/file_test_helpers.h"

namespace quelin {
namespace {

using filetest::fixedTime;
using filetest::goldenFile;

// Raw contents of one voice slot: name bytes with an explicit length, so zeros and the bytes after
// them are kept, plus every parameter word.
struct SlotContent {
  const char* name;  // the name field's bytes as stored (a zero, then bytes that mean nothing)
  std::size_t nameBytes;
  std::array<std::int32_t, kParameterCount> param;
};

// The twelve voices of golden/voice_set.cfg: every algorithm; 258 (table 0 in the file); 0x10002
// (table 2 by its low 16 bits); a name of 32 characters; blanks and bytes after the zero; Windows-1252
// bytes; algorithm 7; an empty slot.
const SlotContent kVoiceSet[kVoiceSlots] = {
    {"\x43\x68\x6f\x69\x72\x00", 6, {2, 3,     -1,   41, 0, 64, 127, 0, 100, -8192, 8191, 4096, -2147483647 - 1,
                                     5, -4096, 4095, 7,  7, 7,  7,   7, 7,   7,     7}},
    {"\x53\x74\x72\x69\x6e\x67\x73\x00", 8, {1,     -3862, -3761, -3660, -3559, -3458, -3357, -3256,
                                             -3155, -3054, -2953, -2852, -2751, -2650, -2549, -2448,
                                             -2347, -2246, -2145, -2044, -1943, -1842, -1741, -1640}},
    {"\x20\x20\x42\x65\x6c\x6c\x73\x20\x20\x00\x6a\x75\x6e\x6b",
     14,
     {3,     -3825, -3724, -3623, -3522, -3421, -3320, -3219, -3118, -3017, -2916, -2815,
      -2714, -2613, -2512, -2411, -2310, -2209, -2108, -2007, -1906, -1805, -1704, -1603}},
    {"\x50\x61\x64\x00", 4, {4,     -3788, -3687, -3586, -3485, -3384, -3283, -3182, -3081, -2980, -2879, -2778,
                             -2677, -2576, -2475, -2374, -2273, -2172, -2071, -1970, -1869, -1768, -1667, -1566}},
    {"\x53\x74\x65\x70\x73\x00", 6, {5,     -3751, -3650, -3549, -3448, -3347, -3246, -3145,
                                     -3044, -2943, -2842, -2741, -2640, -2539, -2438, -2337,
                                     -2236, -2135, -2034, -1933, -1832, -1731, -1630, -1529}},
    {"", 0, {0,     -3714, -3613, -3512, -3411, -3310, -3209, -3108, -3007, -2906, -2805, -2704,
             -2603, -2502, -2401, -2300, -2199, -2098, -1997, -1896, -1795, -1694, -1593, -1492}},
    {"\x41\x6c\x67\x20\x32\x35\x38\x00", 8, {258,   -3677, -3576, -3475, -3374, -3273, -3172, -3071,
                                             -2970, -2869, -2768, -2667, -2566, -2465, -2364, -2263,
                                             -2162, -2061, -1960, -1859, -1758, -1657, -1556, -1455}},
    {"\x48\x69\x67\x68\x20\x68\x61\x6c\x66\x00", 10, {65538, -3640, -3539, -3438, -3337, -3236, -3135, -3034,
                                                      -2933, -2832, -2731, -2630, -2529, -2428, -2327, -2226,
                                                      -2125, -2024, -1923, -1822, -1721, -1620, -1519, -1418}},
    {"\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4a\x4b\x4c\x4d\x4e\x4f\x50\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5a\x30\x31"
     "\x32\x33\x34\x35",
     32,
     {1,     -3603, -3502, -3401, -3300, -3199, -3098, -2997, -2896, -2795, -2694, -2593,
      -2492, -2391, -2290, -2189, -2088, -1987, -1886, -1785, -1684, -1583, -1482, -1381}},
    {"\xc9\x74\xe9\x20\xa0\x00", 6, {2,     -3566, -3465, -3364, -3263, -3162, -3061, -2960,
                                     -2859, -2758, -2657, -2556, -2455, -2354, -2253, -2152,
                                     -2051, -1950, -1849, -1748, -1647, -1546, -1445, -1344}},
    {"\x53\x65\x76\x65\x6e\x00", 6, {7,     -3529, -3428, -3327, -3226, -3125, -3024, -2923,
                                     -2822, -2721, -2620, -2519, -2418, -2317, -2216, -2115,
                                     -2014, -1913, -1812, -1711, -1610, -1509, -1408, -1307}},
    {"", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// Builds the image the golden file was written from: the twelve slots of kVoiceSet, then two words
// in slots the file leaves out, so a writer that read them would no longer match the golden file.
ConfigurationImage voiceSetImage() {
  ConfigurationImage image;
  for (int n = 0; n < kVoiceSlots; ++n) {
    VoiceRecord slot;
    // Copies at most kVoiceNameLength bytes; a length of 0 copies nothing and leaves the default
    // VoiceRecord name as it is.
    std::copy_n(kVoiceSet[n].name, std::min<std::size_t>(kVoiceSet[n].nameBytes, kVoiceNameLength), slot.name.begin());
    slot.param = kVoiceSet[n].param;
    image.setSlot(n, slot);
  }
  // Slots 12..15 are not written to the file.
  image.word(12, 0) = 0x41414141;
  image.word(15, 9) = 7;
  return image;
}

// The lines of section `section` up to the next section.
std::string block(const std::string& file, const std::string& section) {
  // The block runs from the section header to the CRLF before the next line that starts with '['.
  // For the last section, find returns npos, npos + 2 wraps to 1, and the huge length makes substr
  // run to the end.
  const std::size_t start = file.find("[" + section + "]\r\n");
  if (start == std::string::npos) {
    return {};
  }
  return file.substr(start, file.find("\r\n[", start) + 2 - start);
}

TEST(ConfigurationFileWriter, WritesTheImageByteForByte) {
  // 3 and 1 are the startup voice and attack written to the settings section, as the reader test
  // below reads them back.
  EXPECT_EQ(writeConfigurationFile(voiceSetImage(), 3, 1, fixedTime()), goldenFile("voice_set.cfg"));
}

TEST(ConfigurationFileWriter, TableChoiceAndSpacersInTheComments) {
  const std::string file = writeConfigurationFile(voiceSetImage(), 3, 1, fixedTime());
  // Param0 = 258: table 0 by its low 16 bits, although the list would use table 2.
  EXPECT_EQ(block(file, "Voice6"), "[Voice6]\r\nName= Alg 258\r\nParam0= 258         ; AlgN\r\n\r\n");
  // Algorithm 4: the spacer row 8 is written like any named row.
  EXPECT_NE(block(file, "Voice3").find("Param8= -3081       ; - - -\r\n"), std::string::npos);
  // Names are written untrimmed in the comments.
  EXPECT_NE(block(file, "Voice0").find(";  P1\r\n"), std::string::npos);
}

TEST(ConfigurationFileWriter, StartupLinesAndAnImageOfZeros) {
  const std::string file = writeConfigurationFile(ConfigurationImage{}, 0, 0, fixedTime());
  // An all-zero image with both startup values at 0; the expected text pins the exact spacing
  // after each equals sign.
  EXPECT_EQ(file.substr(0, file.find("[Voice0]")),
            "; QuelinCenter - Theremin Configuration file\r\n; Created: 6.3.2024 09:05\r\n\r\n[Settings]\r\n"
            "StartupVoice=  0\r\nStartupAttack= 0\r\n\r\n");
  // A voice whose words are all zero has algorithm 0, whose table names only Param0, so the block
  // holds just the name line and the AlgN line.
  EXPECT_EQ(block(file, "Voice11"), "[Voice11]\r\nName= \r\nParam0= 0           ; AlgN\r\n\r\n");
  EXPECT_EQ(file.substr(file.size() - 4), "\r\n\r\n") << "the last block ends with an empty line";
}

TEST(ConfigurationFileReader, TheGoldenFileReadsBack) {
  const ConfigurationFileResult result = readConfigurationFile(goldenFile("voice_set.cfg"));
  ASSERT_EQ(result.error, FileError::None);
  const LoadedConfiguration& loaded = result.configuration;
  EXPECT_EQ(loaded.startupVoice, 3);
  EXPECT_EQ(loaded.startupAttack, 1);
  EXPECT_EQ(loaded.voices[0].name, "Choir");
  EXPECT_EQ(loaded.voices[0].words[12], -2147483647 - 1);
  EXPECT_EQ(loaded.voices[0].words[13], 5) << "spacer rows are in the file";
  EXPECT_EQ(loaded.voices[0].words[16], 0) << "unnamed parameters are not, and read as 0";
  EXPECT_EQ(loaded.voices[2].name, "Bells");
  EXPECT_EQ(loaded.voices[8].name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(loaded.voices[9].name, "\xC9t\xE9 \xA0");
  // Slot 6 holds 258, and the file picks table 0 from its low 16 bits. Table 0 names only Param0,
  // so word 1, set to -3677 in the image, is not written and reads back as 0.
  EXPECT_EQ(loaded.voices[6].words[0], 258);
  EXPECT_EQ(loaded.voices[6].words[1], 0);
}

TEST(ConfigurationFileReader, DataToFileToDataToFileIsTheSameFile) {
  const std::string first = writeConfigurationFile(voiceSetImage(), 3, 1, fixedTime());
  const ConfigurationFileResult result = readConfigurationFile(first);
  ASSERT_EQ(result.error, FileError::None);
  ConfigurationImage image;
  // The startup values come back as optionals; the golden round trip has both, so dereferencing
  // them here is expected to succeed.
  applyConfiguration(result.configuration, *result.configuration.startupVoice, *result.configuration.startupAttack,
                     image);
  // The startups are read back from the settings slot, so this only matches if applyConfiguration
  // stored them in those two words.
  EXPECT_EQ(writeConfigurationFile(image, image.word(kSettingsSlot, kStartupVoiceWord),
                                   image.word(kSettingsSlot, kStartupAttackWord), fixedTime()),
            first);
  // And the image survives the trip to the instrument's 16-bit words.
  EXPECT_EQ(ConfigurationImage::fromTableWords(image.toTableWords()), image);
}

TEST(ConfigurationFileReader, StartupValuesFrom0To254AreTaken) {
  struct Case {
    std::string value;
    std::optional<std::int32_t> expected;
  };
  // 254 is the highest accepted value and 255 the first rejected one. A trailing comment is
  // ignored, and empty or out-of-range text gives nullopt rather than a file error.
  const Case cases[] = {
      {"0", 0},
      {"20", 20},
      {"254", 254},
      {"3 ; comment", 3},
      {"255", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"1999777999", std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case feeds both startup lines, with no space after StartupAttack=, so a space after the
    // equals sign is optional.
    const std::string file = "[Settings]\r\nStartupVoice= " + c.value + "\r\nStartupAttack=" + c.value + "\r\n";
    const ConfigurationFileResult result = readConfigurationFile(file);
    ASSERT_EQ(result.error, FileError::None);
    EXPECT_EQ(result.configuration.startupVoice, c.expected) << c.value;
    EXPECT_EQ(result.configuration.startupAttack, c.expected) << c.value;
  }
  // Without a StartupVoice line the voice stays nullopt, even when the attack is present.
  EXPECT_EQ(readConfigurationFile("[Settings]\r\nStartupAttack=2\r\n").configuration.startupVoice, std::nullopt);
}

TEST(ConfigurationFileReader, AFileWithoutSectionsGivesTwelveEmptyVoices) {
  const ConfigurationFileResult result = readConfigurationFile("; nothing here but a comment\r\n");
  ASSERT_EQ(result.error, FileError::None);
  EXPECT_EQ(result.configuration.startupVoice, std::nullopt);
  EXPECT_EQ(result.configuration.startupAttack, std::nullopt);
  for (const LoadedVoice& voice : result.configuration.voices) {
    EXPECT_EQ(voice.name, "");
    EXPECT_EQ(voice.words, (std::array<std::int32_t, kParameterCount>{}));
  }
}

TEST(ConfigurationFileReader, NineBytesAreNoData) {
  // Nine bytes count as no data even when they form a complete section line; the tenth byte, the
  // CR, makes the difference.
  EXPECT_EQ(readConfigurationFile("[Voice0]\n").error, FileError::NoData);
  EXPECT_EQ(readConfigurationFile("[Voice0]\r\n").error, FileError::None);
}

TEST(ConfigurationFileReader, ANameLongerThan32IsCut) {
  // 33 x's followed by a y: the name keeps its first 32 characters, so one x and the y are
  // dropped.
  const auto result = readConfigurationFile("[Voice4]\r\nName= " + std::string(33, 'x') + "y\r\n");
  EXPECT_EQ(result.configuration.voices[4].name, std::string(32, 'x'));
}

TEST(ApplyConfiguration, NamesKeepTheRestOfTheirFieldAndReservedSlotsAreFilled) {
  ConfigurationImage image;
  VoiceRecord before;
  // Slot 0 starts with a longer name and every parameter at 9, so the test can see which bytes
  // applyConfiguration overwrites.
  before.setName("Strings");
  before.param.fill(9);
  image.setSlot(0, before);
  image.word(14, 2) = 0x12345678;  // a reserved slot's name area

  LoadedConfiguration loaded;
  loaded.voices[0].name = "Pad";
  loaded.voices[0].words[0] = 4;
  loaded.voices[1].name = std::string(32, 'z');
  applyConfiguration(loaded, 20, 254, image);

  const VoiceRecord voice0 = image.slot(0);
  // "Pad" and its zero overwrite the first four bytes of the old name's field; the old bytes after
  // them stay.
  EXPECT_EQ(std::string(voice0.name.data(), 8), std::string("Pad\0ngs\0", 8));
  EXPECT_EQ(voice0.nameText(), "Pad");
  EXPECT_EQ(voice0.param[0], 4);
  EXPECT_EQ(voice0.param[1], 0) << "every parameter is set";
  EXPECT_EQ(image.slot(1).nameText(), std::string(32, 'z'));
  EXPECT_EQ(image.slot(1).param[0], 0) << "a 32-character name has no zero to spill";
  EXPECT_EQ(image.word(14, 2), 0x12345678);
  // In reserved slot 14, word 8 is filled with -1 while word 2, in the name area, keeps its value.
  EXPECT_EQ(image.word(14, 8), -1);
  EXPECT_EQ(image.word(15, kStartupVoiceWord), 20);
  EXPECT_EQ(image.word(15, kStartupAttackWord), 254);
  EXPECT_EQ(image.word(15, 11), -1);
}

TEST(ConfigurationMemo, OneLinePerParameterWithItsWordIndex) {
  LoadedConfiguration loaded;
  loaded.voices[0].words[0] = 2;
  loaded.voices[11].words[23] = -5;
  const std::vector<std::string> lines = configurationMemoLines(loaded);
  // The memo has 12 voices times 24 parameters, listed voice by voice. Each line shows the
  // parameter index plus 8: parameter 0 prints as 8 and parameter 23 as 31.
  ASSERT_EQ(lines.size(), 12u * 24u);
  EXPECT_EQ(lines.front(), "Voice0 8 2");
  EXPECT_EQ(lines[1], "Voice0 9 0");
  EXPECT_EQ(lines.back(), "Voice11 31 -5");
}

TEST(ConfigurationFiles, LoadAndAFailedSave) {
  const filetest::TemporaryFolder folder;
  const auto path = folder.path() / "set.cfg";
  EXPECT_EQ(loadConfigurationFile(path).error, FileError::CannotRead);
  const std::string previous = goldenFile("voice_set.cfg");
  filetest::putFile(path, previous);
  const ConfigurationFileResult loaded = loadConfigurationFile(path);
  ASSERT_EQ(loaded.error, FileError::None);
  EXPECT_EQ(loaded.configuration.voices[1].name, "Strings");

  FileError error;
  {
    // While limit is in scope, saves are capped at 1000 bytes, less than the full file, so this
    // save fails.
    const FileSizeLimit limit(1000);
    error = saveFileBytes(path, writeConfigurationFile(voiceSetImage(), 0, 0, fixedTime()));
  }
  // A failed save must report NotSaved, keep the previous file's bytes and leave only that one
  // file in the folder.
  EXPECT_EQ(error, FileError::NotSaved);
  EXPECT_EQ(filetest::fileBytes(path), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";
}

}  // namespace
}  // namespace quelin
