#include "sim/storage_targets.h"

#include <algorithm>
#include <array>

#include "protocol/commands.h"
#include "sim/factory_tables.h"

namespace quelin::sim {

namespace {

bool isConfiguration(const InstrumentState&, std::uint16_t target) {
  return target == cmd::kTargetConfiguration;
}

std::vector<std::uint16_t> readConfiguration(const InstrumentState& state, std::uint16_t) {
  const auto values = state.voiceMemory.values();
  return {values.begin(), values.end()};
}

// The whole voice memory at once. The current voice is loaded again from its new slot, so that
// what the instrument plays and reports is what was written.
void writeConfiguration(InstrumentState& state, std::uint16_t, std::uint16_t, const ReceivedBlock& block) {
  state.voiceMemory.setValues(block.values);
  state.selectVoice(state.currentVoice);
}

bool isTable(const InstrumentState& state, std::uint16_t target) {
  return target < state.tableCount;
}

std::vector<std::uint16_t> readTable(const InstrumentState&, std::uint16_t target) {
  const auto table = factoryTable(target);
  return {table.begin(), table.end()};
}

// A table's preview is its outline: for each of 128 columns of 32 values, the highest and the
// lowest value, which the program draws as one vertical line.
std::vector<std::uint16_t> previewTable(const InstrumentState&, std::uint16_t target) {
  constexpr std::size_t kColumnValues = 32;
  const auto table = factoryTable(target);
  std::vector<std::uint16_t> preview;
  for (auto column = table.begin(); column != table.end(); column += kColumnValues) {
    const auto [lowest, highest] = std::minmax_element(column, column + kColumnValues);
    preview.push_back(static_cast<std::uint16_t>(*highest));
    preview.push_back(static_cast<std::uint16_t>(*lowest));
  }
  return preview;
}

constexpr std::uint16_t kConfigurationBlocks = 1;
constexpr std::uint16_t kTableBlocks = 4;

// The tables cannot be written yet: a commit to a table is refused.
constexpr std::array kTargets{
    StorageTarget{isConfiguration, readConfiguration, nullptr, writeConfiguration, kConfigurationBlocks},
    StorageTarget{isTable, readTable, previewTable, nullptr, kTableBlocks},
};

}  // namespace

const StorageTarget* findStorageTarget(const InstrumentState& state, std::uint16_t target) {
  const auto found = std::find_if(kTargets.begin(), kTargets.end(),
                                  [&](const StorageTarget& entry) { return entry.matches(state, target); });
  return found == kTargets.end() ? nullptr : &*found;
}

}  // namespace quelin::sim
