#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "voices/voice_record.h"

namespace quelin {

// What the program knows of the instrument's sound engine: for each of six algorithms, the
// display name and allowed range of each of the 24 parameters. Parameter 0, `AlgN`, picks the
// table; the meaning of the others depends on it.

// A maximum that stands for "the number of waveform tables minus one", known only once the
// instrument has reported its table count.
inline constexpr std::int32_t tableCountSentinel = 2147483647;  // 0x7FFFFFFF
inline constexpr int kDescriptorTableCount = 6;

struct ParameterDescriptor {
  // Shown as stored, leading spaces and inner runs of spaces included (at most 15 bytes).
  // Empty: the parameter is not shown. A first character "-" marks a spacer row.
  std::string_view name;
  std::int32_t min = 0;
  std::int32_t max = 0;

  bool shown() const { return !name.empty(); }
  bool spacer() const { return !name.empty() && name.front() == '-'; }
};

using DescriptorTable = std::array<ParameterDescriptor, kParameterCount>;

// Tables 0..5; row i of a table describes Param i. Constant data, in descriptor_tables.cpp.
extern const std::array<DescriptorTable, kDescriptorTableCount> descriptorTables;

// The row for `param` (0..23) of table `table`; a table number outside 0..5 reads table 0, a
// parameter outside 0..23 an empty row.
const ParameterDescriptor& parameterDescriptor(int table, int param);

// The table the Voice Manager list uses for a voice (`voiceAlgorithm`): the low 8 bits of its
// Param0; 6 or more gives 0.
int voiceAlgorithmOf(std::int32_t param0);

// The table a configuration file's comments use for a voice: the low 16 bits of its Param0;
// 6 or more gives 0. It agrees with voiceAlgorithmOf for 0..255 and may differ above
// (258 gives table 2 in the list, table 0 in the file).
int configurationTableOf(std::int32_t param0);

// The highest value a row allows once the instrument's table count is known: the descriptor's
// max, or tableCount - 1 in place of tableCountSentinel.
std::int32_t rowMaximum(const ParameterDescriptor& descriptor, int tableCount);

}  // namespace quelin
