// How long a table file takes to write and to read (one file of 4096 values each).

#include <benchmark/benchmark.h>

#include <ctime>

#include "tables/table_file_reader.h"
#include "tables/table_file_text.h"

namespace quelin {
namespace {

// Each entry is twice its index less 4096, so k = 0 gives -4096, k = 1 gives -4094, and every step
// adds 2: a rising ramp across the whole table.
TableValues sawtooth() {
  TableValues values{};
  for (std::size_t k = 0; k < kTableSize; ++k) {
    values[k] = static_cast<std::int16_t>(static_cast<int>(k * 2) - 4096);
  }
  return values;
}

// A fixed creation time with the time-of-day fields left at zero, so every pass writes the same
// text.
std::tm someTime() {
  std::tm created{};
  created.tm_mday = 6;
  created.tm_mon = 2;
  created.tm_year = 124;
  return created;
}

void writeTableFile(benchmark::State& run) {
  const TableValues values = sawtooth();
  const std::tm created = someTime();
  for (auto _ : run) {
    benchmark::DoNotOptimize(tableFileText(values, created));
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()));
}
BENCHMARK(writeTableFile)->Unit(benchmark::kMicrosecond);

void readTableFile(benchmark::State& run) {
  // The text is built once outside the loop, so only reading is timed; bytes processed count its
  // whole length on every pass.
  const std::string text = tableFileText(sawtooth(), someTime());
  const TableValues before{};
  for (auto _ : run) {
    benchmark::DoNotOptimize(readTableText(text, before));
  }
  run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()));
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(readTableFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelin
