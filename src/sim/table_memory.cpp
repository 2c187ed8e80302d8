#include "sim/table_memory.h"

#include <algorithm>

namespace quelin::sim {

namespace {

// Every instrument starts from the same factory tables; computing them once keeps a new
// instrument cheap (tests make many).
const std::vector<std::vector<std::int16_t>>& factoryTables() {
  static const auto tables = [] {
    std::vector<std::vector<std::int16_t>> all;
    all.reserve(kFactoryTables);
    for (std::size_t t = 0; t < kFactoryTables; ++t) {
      all.push_back(factoryTable(t));
    }
    return all;
  }();
  return tables;
}

}  // namespace

TableMemory::TableMemory() : tables_(factoryTables()) {}

bool TableMemory::writeBlock(std::size_t index, std::size_t number,
                             std::span<const std::uint16_t, block::kValues> values) {
  if (index >= tables_.size() || number >= kBlocks) {
    return false;
  }
  const auto first = tables_[index].begin() + static_cast<std::ptrdiff_t>(number * block::kValues);
  std::transform(values.begin(), values.end(), first,
                 [](std::uint16_t value) { return static_cast<std::int16_t>(value); });
  return true;
}

}  // namespace quelin::sim
