/*
 * Tests IniSettings, which reads and writes keys of the [Settings] section of a settings file and
 * leaves the rest of the file as it was. Writes go through a temporary file beside the target with
 * a .tmp suffix, and that file must be gone after every write, whether the write worked or not. A
 * failure is reported once to the UI given to reportFailuresTo, and the old file stays whole. Each
 * test runs in its own folder under the system temporary directory, made afresh in SetUp and
 * removed in TearDown.
 */
#include "model/ini_settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/fakes.h"
#include "support/file_size_limit.h"

namespace quelin {
namespace {

class IniSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and different tests out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() / ("quelin-ini-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier, interrupted run of the same test may have left.
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    // Folders a case made read-only must be writable again to be removed.
    std::error_code ignored;
    // The error_code overloads make a missing folder or an unreadable entry end the walk quietly
    // instead of throwing.
    for (auto entry = std::filesystem::recursive_directory_iterator(dir, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
      if (entry->is_directory(ignored)) {
        std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
      }
    }
    std::filesystem::remove_all(dir, ignored);
  }

  static void putFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the text byte for byte, with no line-ending translation.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static mode_t fileMode(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type
    // bits.
    return status.st_mode & 07777;
  }
  static std::filesystem::path temporaryOf(const std::filesystem::path& path) { return path.string() + ".tmp"; }

  std::filesystem::path dir;
};

TEST_F(IniSettingsTest, WritesAndReadsBackInTheSettingsSection) {
  IniSettings settings(dir / "QuelinCenter" / "settings.ini");
  // A key that was never written reads as an empty string.
  EXPECT_EQ(settings.read("Communication Port"), "");
  settings.write("Communication Port", "/dev/ttyUSB0");
  settings.write("Last Serial ID", "6666-5555-ABCD-3333-2222-1111");
  settings.write("Communication Port", "MIDI Theremin");
  // A fresh object on the same path sees the last value written for each key, so the values did
  // reach the file.
  IniSettings again(settings.path());
  EXPECT_EQ(again.read("Communication Port"), "MIDI Theremin");
  EXPECT_EQ(again.read("Last Serial ID"), "6666-5555-ABCD-3333-2222-1111");
  std::ifstream in(settings.path());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "[Settings]");
  EXPECT_FALSE(std::filesystem::exists(settings.path().string() + ".tmp"));
}

TEST_F(IniSettingsTest, AValueCannotForgeAnotherKey) {
  IniSettings settings(dir / "settings.ini");
  // The newline in the value must not start a new line in the file, so no second key can come of
  // it.
  settings.write("Communication Port", "COM1\nLast Serial ID=forged");
  EXPECT_EQ(settings.read("Last Serial ID"), "");
}

TEST_F(IniSettingsTest, KeepsWhatOthersPutInTheFileAndItsPermissions) {
  const std::filesystem::path file = dir / "settings.ini";
  putFile(file,
          "; written by hand\n"
          "[Settings]\n"
          "Communication Port = /dev/ttyUSB0\n"
          "Theme=dark\n"
          "\n"
          "[Other Tool]\n"
          "Last Serial ID=not ours\n");
  ::chmod(file.c_str(), 0640);

  IniSettings settings(file);
  // The key is replaced in place with its spacing kept. The new key goes after the section's last
  // key and before the blank line, and the other section's key of the same name is left alone.
  settings.write("Communication Port", "MIDI Theremin");
  settings.write("Last Serial ID", "6666-5555-ABCD-3333-2222-1111");

  EXPECT_EQ(fileText(file),
            "; written by hand\n"
            "[Settings]\n"
            "Communication Port = MIDI Theremin\n"
            "Theme=dark\n"
            "Last Serial ID=6666-5555-ABCD-3333-2222-1111\n"
            "\n"
            "[Other Tool]\n"
            "Last Serial ID=not ours\n");
  // The mode set before the writes survives them, even though the file was replaced through a
  // temporary file.
  EXPECT_EQ(fileMode(file), 0640);
  EXPECT_EQ(settings.read("Last Serial ID"), "6666-5555-ABCD-3333-2222-1111");
}

TEST_F(IniSettingsTest, ANewFileIsReadableByAllAsTheUmaskAllows) {
  // umask can only be read by setting it, so it is set to 0 and put straight back. With a umask of
  // 022 the expected mode is 0644; with 077 it is 0600.
  const mode_t umask = ::umask(0);
  ::umask(umask);
  IniSettings settings(dir / "QuelinCenter" / "settings.ini");
  settings.write("Communication Port", "COM1");
  EXPECT_EQ(fileMode(settings.path()), 0644 & ~umask);
}

TEST_F(IniSettingsTest, AFailedWriteIsToldOnceAndLeavesNoTemporaryFile) {
  namespace fs = std::filesystem;
  using Step = std::function<void(const fs::path& file)>;
  const auto writeProtect = [](const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  };
  struct Case {
    const char* what;
    Step arrange;
    Step protect;  // permissions the superuser passes by: those cases run for other users only
    const char* reason;
  };
  const std::string settingsText = "; mine\n[Settings]\nCommunication Port=COM1\n";
  // Each case makes saving fail in its own way, and reason is the system's text for the resulting
  // error.
  const Case cases[] = {
      {"a directory at the file's path", [](const auto& file) { fs::create_directories(file); }, nullptr,
       "Is a directory"},
      {"a file where the folder should be", [](const auto& file) { putFile(file.parent_path(), "x"); }, nullptr,
       "Not a directory"},
      {"a read-only folder", [&](const auto& file) { putFile(file, settingsText); },
       [&](const auto& file) { writeProtect(file.parent_path()); }, "Permission denied"},
      // Writing without having read it would lose what it holds.
      {"an unreadable file", [&](const auto& file) { putFile(file, settingsText); },
       [](const auto& file) { fs::permissions(file, fs::perms::none); }, "Permission denied"},
  };
  for (const auto& c : cases) {
    // Each case gets its own subfolder, named after its description.
    const fs::path file = dir / c.what / "settings.ini";
    c.arrange(file);
    // The contents are taken before any protection is applied, so the unreadable case can still be
    // compared afterwards.
    const std::string before = fileText(file);
    if (c.protect) {
      // The superuser passes by permission checks, so the protected cases would not fail and are
      // skipped.
      if (::geteuid() == 0) {
        continue;
      }
      c.protect(file);
    }
    testing::RecordingUi ui;
    IniSettings settings(file);
    settings.reportFailuresTo(ui);

    // There are two writes but only one expected message, because a failure is told only once per
    // object.
    settings.write("Communication Port", "COM3");
    settings.write("Last Serial ID", "6666-5555-ABCD-3333-2222-1111");

    std::error_code ignored;
    // Permissions are given back before the checks so that fileText can read the file and TearDown
    // can remove the folder. Errors are ignored because in some cases the path is a directory or
    // is missing.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, "Cannot save the settings to " + file.string() + ": " + c.reason) << c.what;
    EXPECT_FALSE(fs::exists(temporaryOf(file))) << c.what;
    EXPECT_EQ(fileText(file), before) << c.what;
  }
}

TEST_F(IniSettingsTest, AWriteThatFailsHalfWayLeavesThePreviousFile) {
  const std::filesystem::path file = dir / "settings.ini";
  // Longer than the limit below, so that the new file cannot be written whole.
  const std::string before = "[Settings]\nCommunication Port=COM1\n; " + std::string(2000, 'x') + "\n";
  putFile(file, before);
  testing::RecordingUi ui;
  IniSettings settings(file);
  settings.reportFailuresTo(ui);
  {
    // While limit lives, no file may grow past 1024 bytes, so the new file cannot be written in
    // full.
    const FileSizeLimit limit(1024);
    settings.write("Communication Port", "COM3");
  }
  EXPECT_EQ(fileText(file), before);
  // After the failed write, reading still gives COM1, the value on disk, not the one that failed
  // to save.
  EXPECT_EQ(settings.read("Communication Port"), "COM1");
  EXPECT_FALSE(std::filesystem::exists(temporaryOf(file)));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Cannot save the settings to " + file.string() + ": File too large");

  // The limit lifted, the same object writes again (and has told its failure already).
  settings.write("Communication Port", "COM4");
  EXPECT_EQ(settings.read("Communication Port"), "COM4");
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(IniSettingsTest, DefaultPathFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/quelin-xdg", 1);
  // The path is the config home, then QuelinCenter, then settings.ini.
  EXPECT_EQ(IniSettings::defaultPath(), std::filesystem::path("/tmp/quelin-xdg/QuelinCenter/settings.ini"));
  // The variable is restored, or removed if it was not set, so later tests see the environment as
  // it was.
  if (old) {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
}  // namespace quelin
