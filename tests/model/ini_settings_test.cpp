#include "model/ini_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace quelin {
namespace {

class IniSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("quelin-ini-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(IniSettingsTest, WritesAndReadsBackInTheSettingsSection) {
  IniSettings settings(dir / "QuelinCenter" / "settings.ini");
  EXPECT_EQ(settings.read("Communication Port"), "");
  settings.write("Communication Port", "/dev/ttyUSB0");
  settings.write("Last Serial ID", "6666-5555-ABCD-3333-2222-1111");
  settings.write("Communication Port", "MIDI Theremin");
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
  settings.write("Communication Port", "COM1\nLast Serial ID=forged");
  EXPECT_EQ(settings.read("Last Serial ID"), "");
}

TEST_F(IniSettingsTest, DefaultPathFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/quelin-xdg", 1);
  EXPECT_EQ(IniSettings::defaultPath(), std::filesystem::path("/tmp/quelin-xdg/QuelinCenter/settings.ini"));
  if (old) {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
}  // namespace quelin
