// How long a configuration file (.cfg, the whole voice set) takes to write and to read back.

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "voices/configuration_file.h"

namespace quelin {
namespace {

// Twelve named voices with every parameter set, as a read from the instrument gives them.
ConfigurationImage fullVoiceSet() {
  ConfigurationImage image;
  for (int slot = 0; slot < kVoiceSlots; ++slot) {
    VoiceRecord record{};
    const std::string name = "Voice number " + std::to_string(slot);
    record.setName(name);
    for (int w = 0; w < kParameterCount; ++w) {
      record.param[static_cast<std::size_t>(w)] = slot * 100 + w;
    }
    image.setSlot(slot, record);
  }
  return image;
}

void writeConfigurationText(benchmark::State& run) {
  const ConfigurationImage image = fullVoiceSet();
  const std::tm created{};
  for (auto _ : run) {
    benchmark::DoNotOptimize(writeConfigurationFile(image, 3, 1, created));
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()));
}
BENCHMARK(writeConfigurationText)->Unit(benchmark::kMicrosecond);

void readConfigurationText(benchmark::State& run) {
  const std::string text = writeConfigurationFile(fullVoiceSet(), 3, 1, std::tm{});
  for (auto _ : run) {
    benchmark::DoNotOptimize(readConfigurationFile(text));
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()));
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(readConfigurationText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelin
