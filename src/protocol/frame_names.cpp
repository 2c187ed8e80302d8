/*
 * Maps command codes, data frame ids and frame classes to their trace names. Lookups are linear
 * searches over small constant tables, and a value without an entry yields an empty view.
 */
#include "protocol/frame_names.h"

#include "protocol/commands.h"

namespace quelin {

namespace {

// A command code or a data frame id with its name.
struct NameEntry {
  // Compared as a 32-bit value, so a data frame id is widened before the lookup.
  std::int32_t value;
  std::string_view name;
};

constexpr NameEntry kCommandNames[] = {
    {cmd::kPing, "cmdPing"},
    {cmd::kRestart, "cmdRestart"},
    {cmd::kReadSerialId, "cmdReadSerialId"},
    {cmd::kReadSerialName, "cmdReadSerialName"},
    {cmd::kReadFirmwareVersion, "cmdReadFirmwareVersion"},
    {cmd::kReadClock, "cmdReadClock"},
    {cmd::kReadStatus, "cmdReadStatus"},
    {cmd::kReadPitchCount, "cmdReadPitchCount"},
    {cmd::kReadLevels, "cmdReadLevels"},
    {cmd::kReadVoiceWords, "cmdReadVoiceWords"},
    {cmd::kWriteVoiceWord, "cmdWriteVoiceWord"},
    {cmd::kStoreSlot, "cmdStoreSlot"},
    {cmd::kReadModel, "cmdReadModel"},
    {cmd::kSetMode, "cmdSetMode"},
    {cmd::kCommitBlock, "cmdCommitBlock"},
    {cmd::kSelectVoice, "cmdSelectVoice"},
    {cmd::kSelectAttack, "cmdSelectAttack"},
    {cmd::kSetMute, "cmdSetMute"},
    {cmd::kSetPhaseDelay, "cmdSetPhaseDelay"},
};

constexpr NameEntry kDataFrameNames[] = {
    {cmd::kDataFirst, "dataFirst"},
    {cmd::kDataMiddle, "dataMiddle"},
    {cmd::kDataLast, "dataLast"},
};

// The array reference lets N be deduced for each table. The first matching entry wins.
template <std::size_t N>
std::string_view nameIn(const NameEntry (&table)[N], std::int32_t value) {
  for (const NameEntry& entry : table) {
    if (entry.value == value) {
      return entry.name;
    }
  }
  // No entry matched: an empty view, which the trace takes as no name.
  return {};
}

}  // namespace

std::string_view commandName(std::int32_t code) {
  return nameIn(kCommandNames, code);
}

std::string_view dataFrameName(std::uint8_t id) {
  // The command id 0 has no entry in this table, so a command frame gets an empty name here and is
  // named by its code instead.
  return nameIn(kDataFrameNames, id);
}

std::string_view frameClassName(FrameClass frameClass) {
  switch (frameClass) {
    case FrameClass::Reply:
      return "reply";
    case FrameClass::ChunkEnd:
      return "chunkEnd";
    case FrameClass::VolumeHeader:
      return "streamVolumeHeader";
    case FrameClass::PitchSnapshotHeader:
      return "streamPitchSnapshotHeader";
    case FrameClass::PitchColumn:
      return "streamPitchColumn";
    case FrameClass::Samples:
      return "streamSamples";
    case FrameClass::TableSamples:
      return "streamTableSamples";
    // Ignored, and any value outside the enumerators, falls out of the switch to the empty view.
    case FrameClass::Ignored:
      break;
  }
  return {};
}

}  // namespace quelin
