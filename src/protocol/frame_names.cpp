#include "protocol/frame_names.h"

#include "protocol/commands.h"

namespace quelin {

namespace {

struct CommandNameEntry {
  std::int32_t code;
  std::string_view name;
};

constexpr CommandNameEntry kCommandNames[] = {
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

struct DataFrameNameEntry {
  std::int32_t id;
  std::string_view name;
};

constexpr DataFrameNameEntry kDataFrameNames[] = {
    {cmd::kDataFirst, "dataFirst"},
    {cmd::kDataMiddle, "dataMiddle"},
    {cmd::kDataLast, "dataLast"},
};

}  // namespace

std::string_view commandName(std::int32_t code) {
  for (const CommandNameEntry& entry : kCommandNames) {
    if (entry.code == code) {
      return entry.name;
    }
  }
  return {};
}

std::string_view dataFrameName(std::uint8_t id) {
  for (const DataFrameNameEntry& entry : kDataFrameNames) {
    if (entry.id == id) {
      return entry.name;
    }
  }
  return {};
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
    case FrameClass::Ignored:
      break;
  }
  return {};
}

}  // namespace quelin
