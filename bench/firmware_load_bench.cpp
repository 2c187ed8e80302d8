// How long a firmware file takes to check and load: the window waits for it on the main thread.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "firmware/hex_loader.h"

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

}  // namespace
}  // namespace quelin
