// Arbitrary bytes as a table file (.tb), read by the tolerant reader over a working table, as
// loading does. Whatever was read must survive a save and a second load unchanged: the values
// stay within the table's limits, and the program's own text reads back without extra symbols.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "tables/table_file_reader.h"
#include "tables/table_file_text.h"

namespace {

// A working table that is not all zeros, so that entries the file does not reach show.
quelin::TableValues workingTable() {
  quelin::TableValues values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<std::int16_t>(static_cast<int>(i % 8191) - 4096);
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelin;
  static const TableValues before = workingTable();
  const TableText read = readTableText(std::string_view(reinterpret_cast<const char*>(data), size), before);
  for (const std::int16_t value : read.values) {
    if (value < kTableMinValue || value > kTableMaxValue) {
      std::abort();
    }
  }
  const TableText reread = readTableText(tableFileText(read.values, std::tm{}), TableValues{});
  if (reread.values != read.values || reread.extraSymbols || reread.numbersStored != kTableSize) {
    std::abort();
  }
  return 0;
}
