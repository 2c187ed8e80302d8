/*
 * Answers a stored read (cmdSetMode mode 5) by finding the target, taking all of its values or its
 * preview, slicing out one chunk, and sending that chunk as table-samples frames followed by a
 * chunk-end frame that names the request.
 */
#include "sim/stored_reads.h"

#include "protocol/commands.h"
#include "protocol/stream_ids.h"
#include "sim/storage_targets.h"

namespace quelin::sim {

namespace {

FrameBytes tableSamplesFrame(const std::uint16_t* values) {
  return encodeFrame(stream::kTableSamples, wordFromHalves(values[0], values[1]), wordFromHalves(values[2], values[3]));
}

// The program reads no data from the chunk end; it names the request it ends, for a console.
FrameBytes chunkEndFrame(std::uint16_t target, std::uint16_t chunk) {
  return encodeFrame(stream::kChunkEnd, wordFromHalves(cmd::kSetMode, cmd::kModeSendStored),
                     wordFromHalves(target, chunk));
}

}  // namespace

Replies sendStoredChunk(const InstrumentState& state, std::uint16_t target, std::uint16_t chunk) {
  const StorageTarget* stored = findStorageTarget(state, target);
  if (!stored || !stored->read) {
    return {};
  }
  // Chunk is 16 bits, so it is compared with the low half of the preview chunk number.
  const bool preview = chunk == lowHalf(cmd::kPreviewChunk);
  const auto values = preview && stored->preview ? stored->preview(state, target) : stored->read(state, target);
  // The preview always starts at 0; otherwise chunk 3, for example, starts at value 3 ×
  // kValuesPerChunk.
  const std::size_t first = preview ? 0 : std::size_t{chunk} * stream::kValuesPerChunk;
  // A chunk that would run past the values, even partly, sends nothing rather than a short chunk.
  if (first + stream::kValuesPerChunk > values.size()) {
    return {};
  }
  Replies frames;
  frames.reserve(stream::kFramesPerChunk);
  for (std::size_t at = first; at < first + stream::kValuesPerChunk; at += stream::kValuesPerFrame) {
    frames.push_back(tableSamplesFrame(&values[at]));
  }
  frames.push_back(chunkEndFrame(target, chunk));
  return frames;
}

}  // namespace quelin::sim
