/*
 * Helpers shared by the voice file tests: a fixed creation time, whole-file byte reading and
 * writing, golden files from the golden folder beside this header, and a scratch folder for each
 * test, named from the process id and the name of the running test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quelin::filetest {

// 6 March 2024, 09:05: the "; Created: " date of the golden files.
inline std::tm fixedTime() {
  // tm_mon counts from 0 and tm_year from 1900, and every other field stays zero.
  std::tm time{};
  time.tm_mday = 6;
  time.tm_mon = 2;
  time.tm_year = 124;
  time.tm_hour = 9;
  time.tm_min = 5;
  return time;
}

inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void putFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A golden file of tests/voices/golden.
inline std::string goldenFile(const std::string& name) {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "golden" / name;
  const std::string bytes = fileBytes(path);
  // An unreadable file reads as empty, so the test is marked failed but carries on with the empty
  // bytes.
  EXPECT_FALSE(bytes.empty()) << "golden file missing: " << path;
  return bytes;
}

// A fresh folder for one test, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("quelin-voices-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quelin::filetest
