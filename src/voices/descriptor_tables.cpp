/*
 * Holds the six descriptor tables and the lookups over them: bounds-checked row access, choosing a
 * table from a voice's Param0, and resolving the table-count maximum. Each table lists its named
 * rows from Param0 on. The value-initialized rows after them have empty names and so are not
 * shown. The two Param0 lookups differ only in how many low bits they keep, and both send 6 or
 * more to table 0.
 */
#include "voices/descriptor_tables.h"

namespace quelin {

namespace {

// Used as a row maximum, this marks a limit that rowMaximum replaces with the instrument's table
// count minus one.
constexpr std::int32_t kAny = tableCountSentinel;

// Rows not listed have an empty name and min = max = 0.
constexpr std::array<DescriptorTable, kDescriptorTableCount> kTables{{
    // Table 0: only the algorithm number.
    {{
        {"AlgN", 0, 15},
    }},
    // Table 1.
    {{
        {"AlgN", 0, 15},
        {"DFactor", 0, 256},
        {"TableN", -1, kAny},
        {"Table Yo", -8192, 8191},
        {"Table Yd", -8192, 8191},
        {"N1  Q", 1, 100},
        {"N1  Yo", -8192, 8191},
        {"N1  Yd", -8192, 8191},
        {"N1f  *K/4", 1, 16},
        {"N1f  +F/256", -4096, 4095},
        {"Mod   A-Fall", 0, 4095},
        {"Mod   *K/256", 0, 1024},
        {"Mod   +F/256", 0, 8192},
    }},
    // Table 2.
    {{
        {"AlgN", 0, 15},
        {"TableN0", -1, kAny},
        {"TableN1", -1, kAny},
        {"TableN2", -1, kAny},
        {"TableN3", -1, kAny},
        {" P1", 0, 127},
        {"  P2", 0, 127},
        {"   P3", 0, 127},
        {"    P4 (out)", 0, 127},
        {"Table Yo", -8192, 8191},
        {"Table Yd", -8192, 8191},
        {"Resonator", 0, 4096},
        {"Res.  m", 1, 1024},
        {"- - -", 1, 1024},
        {"Res. Km", -4096, 4095},
        {"Res. Kn", -4096, 4095},
    }},
    // Table 3.
    {{
        {"AlgN", 0, 15},
        {"DFactor", 0, 256},
        {"TableN", -1, kAny},
        {"v0  Yo", -8192, 8191},
        {"v0  Yd", -8192, 8191},
        {"v1  Yo", -8192, 8191},
        {"v1  Yd", -8192, 8191},
        {"v1f  *K/4", 1, 16},
        {"v1f  +F/256", -8192, 8191},
        {"v2  Yo", -8192, 8191},
        {"v2  Yd", -8192, 8191},
        {"v2f  *K/4", 1, 16},
        {"v2f  +F/256", -8192, 8191},
    }},
    // Table 4: as table 2, but the table numbers start at 0 and row 8 is a spacer.
    {{
        {"AlgN", 0, 15},
        {"TableN0", 0, kAny},
        {"TableN1", 0, kAny},
        {"TableN2", 0, kAny},
        {"TableN3", 0, kAny},
        {" P1", 0, 127},
        {"  P2", 0, 127},
        {"   P3", 0, 127},
        {"- - -", 0, 127},
        {"Table Yo", -8192, 8191},
        {"Table Yd", -8192, 8191},
        {"Resonator", 0, 4096},
        {"Res.  m", 1, 1024},
        {"- - -", 1, 1024},
        {"Res. Km", -4096, 4095},
        {"Res. Kn", -4096, 4095},
    }},
    // Table 5.
    {{
        {"AlgN", 0, 15},
        {"TableN0", -1, kAny},
        {"TableN1", -1, kAny},
        {"- - -", 0, 12},
        {"- - -", 0, 12},
        {"Step.Interval", -2, 12},
        {"Step.Origin", 0, 12},
        {"Step.A-Fall", 0, 4096},
        {"- - -", 0, 12},
        {"Table Yo", -8192, 8191},
        {"Table Yd", -8192, 8191},
        {"Resonator", 0, 4096},
        {"Res.  m", 1, 1024},
        {"- - -", 1, 1024},
        {"Res. Km", -4096, 4095},
        {"Res. Kn", -4096, 4095},
    }},
}};

// The callers pass masked bits, so the value is never negative here; anything from 6 up, such as
// 7, falls back to table 0.
int tableOrZero(std::int32_t bits) {
  return bits < kDescriptorTableCount ? static_cast<int>(bits) : 0;
}

}  // namespace

// The exported array is initialized as a copy of kTables; parameterDescriptor returns references
// into it.
const std::array<DescriptorTable, kDescriptorTableCount> descriptorTables = kTables;

const ParameterDescriptor& parameterDescriptor(int table, int param) {
  // Returned by reference for out-of-range parameters; its empty name makes shown() false.
  static constexpr ParameterDescriptor kNone{};
  if (param < 0 || param >= kParameterCount) {
    return kNone;
  }
  // Table numbers outside 0..5, negative ones included, read table 0 instead of failing.
  const int chosen = table >= 0 && table < kDescriptorTableCount ? table : 0;
  return descriptorTables[chosen][param];
}

int voiceAlgorithmOf(std::int32_t param0) {
  // For example, Param0 = 258 gives 258 & 0xFF = 2, which is table 2.
  return tableOrZero(param0 & 0xFF);
}

int configurationTableOf(std::int32_t param0) {
  // Param0 = 0x10002 gives table 2 here, since its upper half is dropped.
  return tableOrZero(param0 & 0xFFFF);
}

std::int32_t rowMaximum(const ParameterDescriptor& descriptor, int tableCount) {
  // With 64 tables, a TableN row allows up to 63, and a count of 0 gives -1; other rows return
  // their max unchanged.
  return descriptor.max == tableCountSentinel ? tableCount - 1 : descriptor.max;
}

}  // namespace quelin
