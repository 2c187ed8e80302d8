// How long a firmware file takes to check and load: the window waits for it on the main thread.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/firmware_file.h"
#include "firmware/hex_loader.h"

extern char** environ;

namespace quelin {
namespace {

std::string record(std::uint8_t type, std::uint16_t address, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                                     static_cast<std::uint8_t>(address), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) {
    sum = static_cast<std::uint8_t>(sum + b);
  }
  bytes.push_back(static_cast<std::uint8_t>(-sum));
  std::string text = ":";
  char pair[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    text += pair;
  }
  return text + "\r\n";
}

// The whole 512 KiB image in 16-byte data records, a linear address record before each 64 KiB.
std::string fullImageHex() {
  std::string text;
  std::vector<std::uint8_t> data(16);
  for (std::uint32_t address = 0; address < kFirmwareImageSize; address += 16) {
    if (address % 0x10000 == 0) {
      text += record(0x04, 0, {0, static_cast<std::uint8_t>(address >> 16)});
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
      data[i] = static_cast<std::uint8_t>(address * 7 + i);
    }
    text += record(0x00, static_cast<std::uint16_t>(address), data);
  }
  return text + ":00000001FF\r\n";
}

void loadFullImage(benchmark::State& run) {
  const std::string hex = fullImageHex();
  if (loadFirmwareImage(hex).image.firmwareBlockCount != 252) {
    run.SkipWithError("the generated file does not load whole");
    return;
  }
  for (auto _ : run) {
    FirmwareLoad load = loadFirmwareImage(hex);
    benchmark::DoNotOptimize(load.image.firmwareBlockCount);
  }
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(hex.size()));
}
BENCHMARK(loadFullImage)->Unit(benchmark::kMillisecond);

// The same image as a file, read and loaded as the window does it, and beside it the standard
// tool converting that file as a whole process (start, read, convert, write, exit). Both run in
// one benchmark run, on the same file, so the two figures compare directly.
class HexFileOnDisk {
 public:
  HexFileOnDisk() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    hex_ = folder / ("quelin-bench-" + std::to_string(::getpid()) + ".hex");
    binary_ = folder / ("quelin-bench-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(hex_, std::ios::binary) << fullImageHex();
  }
  ~HexFileOnDisk() {
    std::error_code ignored;
    std::filesystem::remove(hex_, ignored);
    std::filesystem::remove(binary_, ignored);
  }
  HexFileOnDisk(const HexFileOnDisk&) = delete;
  HexFileOnDisk& operator=(const HexFileOnDisk&) = delete;

  const std::filesystem::path& hex() const { return hex_; }
  const std::filesystem::path& binary() const { return binary_; }

 private:
  std::filesystem::path hex_;
  std::filesystem::path binary_;
};

void loadFullImageFile(benchmark::State& run) {
  const HexFileOnDisk file;
  for (auto _ : run) {
    const FirmwareFile read = readFirmwareFile(file.hex());
    FirmwareLoad load = loadFirmwareImage(read.bytes);
    benchmark::DoNotOptimize(load.image.firmwareBlockCount);
  }
}
BENCHMARK(loadFullImageFile)->Unit(benchmark::kMillisecond);

// Runs `objcopy -I ihex -O binary` once; false when it could not run or failed.
bool runObjcopy(const HexFileOnDisk& file) {
  std::string hex = file.hex().string();
  std::string binary = file.binary().string();
  char program[] = "objcopy";
  char inputFlag[] = "-I";
  char inputFormat[] = "ihex";
  char outputFlag[] = "-O";
  char outputFormat[] = "binary";
  char* argv[] = {program, inputFlag, inputFormat, outputFlag, outputFormat, hex.data(), binary.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
    return false;
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void objcopyWholeProcess(benchmark::State& run) {
  const HexFileOnDisk file;
  if (!runObjcopy(file)) {
    run.SkipWithError("objcopy is not available");
    return;
  }
  for (auto _ : run) {
    if (!runObjcopy(file)) {
      run.SkipWithError("objcopy failed");
      break;
    }
  }
}
BENCHMARK(objcopyWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quelin
