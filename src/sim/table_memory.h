#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/block_transfer.h"
#include "sim/factory_tables.h"

namespace quelin::sim {

// The instrument's waveform and distortion tables: 42 tables of 4096 signed values, as the
// factory left them until the program writes one. A table is written in four blocks of 1024
// values; each block replaces its quarter of the table and leaves the rest as it was.
class TableMemory {
 public:
  static constexpr std::size_t kBlocks = kTableValues / block::kValues;

  TableMemory();

  std::size_t count() const { return tables_.size(); }
  // Table `index` (below count()), its 4096 values.
  std::span<const std::int16_t> table(std::size_t index) const { return tables_.at(index); }
  // Block `number` (0 .. 3) of table `index`: its values 1024 x number ... + 1023, which the
  // wire carries as the 16-bit patterns of signed values. false, and nothing changes, for a
  // table or block that does not exist.
  bool writeBlock(std::size_t index, std::size_t number, std::span<const std::uint16_t, block::kValues> values);

 private:
  std::vector<std::vector<std::int16_t>> tables_;
};

}  // namespace quelin::sim
