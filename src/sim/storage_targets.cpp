#include "sim/storage_targets.h"

#include <algorithm>
#include <array>

#include "protocol/commands.h"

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
  return target < state.tableCount && target < state.tables.count();
}

std::vector<std::uint16_t> readTable(const InstrumentState& state, std::uint16_t target) {
  const auto table = state.tables.table(target);
  return {table.begin(), table.end()};
}

// A table's preview is its outline: for each of 128 columns of 32 values, the highest and the
// lowest value, which the program draws as one vertical line.
std::vector<std::uint16_t> previewTable(const InstrumentState& state, std::uint16_t target) {
  constexpr std::size_t kColumnValues = 32;
  const auto table = state.tables.table(target);
  std::vector<std::uint16_t> preview;
  for (auto column = table.begin(); column != table.end(); column += kColumnValues) {
    const auto [lowest, highest] = std::minmax_element(column, column + kColumnValues);
    preview.push_back(static_cast<std::uint16_t>(*highest));
    preview.push_back(static_cast<std::uint16_t>(*lowest));
  }
  return preview;
}

void writeTable(InstrumentState& state, std::uint16_t target, std::uint16_t blockNumber, const ReceivedBlock& block) {
  state.tables.writeBlock(target, blockNumber, block.values);
}

bool isFirmware(const InstrumentState&, std::uint16_t target) {
  return target == cmd::kTargetFirmware;
}

void writeFirmware(InstrumentState& state, std::uint16_t, std::uint16_t blockNumber, const ReceivedBlock& block) {
  state.flash.writeBlock(blockNumber, block.values);
}

constexpr std::uint16_t kConfigurationBlocks = 1;

constexpr std::array kTargets{
    StorageTarget{isConfiguration, readConfiguration, nullptr, writeConfiguration, 0, kConfigurationBlocks},
    StorageTarget{isTable, readTable, previewTable, writeTable, 0, TableMemory::kBlocks},
    // The loader keeps its own blocks: the firmware starts at block 4.
    StorageTarget{isFirmware, nullptr, nullptr, writeFirmware, FirmwareFlash::kLoaderBlocks, FirmwareFlash::kBlocks},
};

}  // namespace

const StorageTarget* findStorageTarget(const InstrumentState& state, std::uint16_t target) {
  const auto found = std::find_if(kTargets.begin(), kTargets.end(),
                                  [&](const StorageTarget& entry) { return entry.matches(state, target); });
  return found == kTargets.end() ? nullptr : &*found;
}

}  // namespace quelin::sim
