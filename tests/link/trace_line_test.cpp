/*
 * Checks how a trace record becomes text: a time in milliseconds, a direction sign, a frame name,
 * the four halves in hex, the raw bytes, and an optional note after a "!". The helpers build
 * records of full frame size from encodeFrame, so each test varies only the direction, note, time
 * or size. traceLines gives the whole output for one record, including a separate line for records
 * lost before it. traceFrameName and traceNote are checked on their own.
 */
#include "link/trace_line.h"

#include <gtest/gtest.h>

#include "protocol/commands.h"

namespace quelin {
namespace {

// Builds a record stamped at the given nanoseconds whose size covers the whole frame, so every
// byte of it is shown.
TraceRecord record(TraceDirection direction, const FrameBytes& bytes, FrameNote note = FrameNote::None,
                   std::int64_t nanoseconds = 0) {
  return TraceRecord{nanoseconds, 0, direction, note, static_cast<std::uint8_t>(kFrameSize), bytes};
}

TraceRecord sent(const Frame& frame, FrameNote note = FrameNote::None) {
  return record(TraceDirection::Sent, encodeFrame(frame), note);
}

TraceRecord received(const Frame& frame, FrameNote note = FrameNote::None) {
  return record(TraceDirection::Received, encodeFrame(frame), note);
}

TEST(TraceLine, ShowsTimeDirectionNameDataAndBytes) {
  // 12'345'678'901 ns is 12345.678901 ms, which is rounded to three decimals as 12345.679 and
  // right-aligned in a ten-character column.
  EXPECT_EQ(traceLines(record(TraceDirection::Sent, encodeFrame(cmd::cmdPing()), FrameNote::None, 12'345'678'901)),
            " 12345.679 > cmdPing                   0x0000 0x006F 0x00DE 0x014D  "
            "F0 00 00 00 5E 01 70 0D 20 53 00 33 F7\n");
  // A received id 0 is named as a reply. The halves 111, 0xFF21 and 333 show as 0x006F, 0xFF21 and
  // 0x014D, and 1'500'000 ns shows as 1.500.
  EXPECT_EQ(traceLines(record(TraceDirection::Received, encodeFrame(Frame::fromHalves(0, 0, 111, 0xFF21, 333)),
                              FrameNote::None, 1'500'000)),
            "     1.500 < reply                     0x0000 0x006F 0xFF21 0x014D  "
            "F0 00 00 00 5E 01 08 72 3F 53 00 1F F7\n");
}

TEST(TraceLine, NamesFramesAsTheCommandSetDoes) {
  struct Case {
    const char* what;
    TraceRecord record;
    std::string name;
  };
  // Sent and received frames are named from different tables, so the same id 0x10 is dataMiddle
  // going out and streamSamples coming in. An id or command with no entry falls back to its hex
  // value.
  const Case cases[] = {
      {"a command by its code", sent(cmd::cmdReadModel(8)), "cmdReadModel"},
      {"a command without a name", sent(Frame::fromHalves(0, 0x0062, 0, 18, 0)), "cmd 0x0062"},
      {"the first data frame of a block", sent(Frame::fromHalves(cmd::kDataFirst, 1, 2, 3, 4)), "dataFirst"},
      {"0x10 from the program is a data frame", sent(Frame::fromHalves(cmd::kDataMiddle, 1, 2, 3, 4)), "dataMiddle"},
      {"an id the program has no use for", sent(Frame::fromHalves(0x22, 1, 2, 3, 4)), "id 0x22"},
      {"a reply", received(Frame::fromHalves(0, 1, 2, 3, 4)), "reply"},
      {"0x10 from the instrument is a stream", received(Frame::fromHalves(0x10, 1, 2, 3, 4)), "streamSamples"},
      {"masked as the receive side masks", received(Frame::fromHalves(0x5C, 1, 2, 3, 4)), "streamPitchColumn"},
      {"the end of a chunk", received(Frame::fromHalves(0x16, 0, 0, 0, 0)), "chunkEnd"},
      {"an id no stream has", received(Frame::fromHalves(0x1E, 1, 2, 3, 4)), "id 0x1E"},
  };
  for (const Case& c : cases) {
    // The case description goes into the failure message, so the failing case can be told apart.
    EXPECT_EQ(traceFrameName(c.record), c.name) << c.what;
  }
}

TEST(TraceLine, NotesWhatBecameOfTheFrame) {
  const FrameBytes reply = encodeFrame(Frame::fromHalves(0, 1, 2, 3, 4));
  // Each corrupt copy differs from a good reply in one place: index 11 is the checksum byte, index
  // 0 the start byte and index 12 the end byte, as the expected notes show.
  FrameBytes badChecksum = reply;
  badChecksum[11] ^= 1;
  FrameBytes badStart = reply;
  badStart[0] = 0x01;
  FrameBytes badEnd = reply;
  badEnd[12] = 0xF6;
  // A broken frame carries only the bytes that arrived. Its size, not the array length, says how
  // many of them count, and the note reports it as "(4 bytes)".
  TraceRecord broken = record(TraceDirection::Received, {0xF0, 0x01, 0x02, 0x80}, FrameNote::Broken);
  broken.size = 4;
  struct Case {
    TraceRecord record;
    std::string note;
  };
  // A full-size record marked Broken reads "(no end byte)" instead of a count. A plain reply gives
  // an empty note, while an id that no stream has is noted even though no note was set.
  const Case cases[] = {
      {record(TraceDirection::Received, reply), ""},
      {record(TraceDirection::Received, badChecksum, FrameNote::Refused), "refused: bad checksum"},
      {record(TraceDirection::Received, badStart, FrameNote::Refused), "refused: bad start byte"},
      {record(TraceDirection::Received, badEnd, FrameNote::Refused), "refused: bad end byte"},
      {broken, "refused: broken frame (4 bytes)"},
      {record(TraceDirection::Received, badEnd, FrameNote::Broken), "refused: broken frame (no end byte)"},
      {record(TraceDirection::Received, reply, FrameNote::MailboxFull),
       "dropped: mailbox full, a reply was still being handled"},
      {record(TraceDirection::Received, reply, FrameNote::InputOff), "ignored: input off"},
      {record(TraceDirection::Received, reply, FrameNote::SweepRefused), "refused: sweep delay check byte wrong"},
      {record(TraceDirection::Received, reply, FrameNote::TableFull), "dropped: table buffer full"},
      {received(Frame::fromHalves(0x1E, 1, 2, 3, 4)), "ignored: no such stream"},
      {sent(cmd::cmdPing(), FrameNote::TimedOut), "write timed out"},
      {sent(cmd::cmdPing(), FrameNote::Failed), "write failed"},
      {sent(cmd::cmdPing()), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(traceNote(c.record), c.note);
  }
}

TEST(TraceLine, ARefusedFrameShowsWhatItSaid) {
  FrameBytes bytes = encodeFrame(Frame::fromHalves(0, 0, 111, 0xFF21, 333));
  // Flipping the low bit of the checksum byte turns 1F into 1E in the dump, yet the name and
  // halves are still shown from the bytes as they came.
  bytes[11] ^= 1;
  EXPECT_EQ(traceLines(record(TraceDirection::Received, bytes, FrameNote::Refused, 2'000'000)),
            "     2.000 < reply                     0x0000 0x006F 0xFF21 0x014D  "
            "F0 00 00 00 5E 01 08 72 3F 53 00 1E F7 ! refused: bad checksum\n");
}

TEST(TraceLine, ABrokenFrameShowsItsBytesInTheirColumns) {
  TraceRecord broken = record(TraceDirection::Received, {0xF0, 0x01, 0x02, 0x80}, FrameNote::Broken, 3'000'000);
  // Only four bytes are dumped. The name and half columns show dashes, and the byte column is
  // padded to full width so the note lines up with those of complete frames.
  broken.size = 4;
  EXPECT_EQ(traceLines(broken),
            "     3.000 < -                         -      -      -      -       "
            "F0 01 02 80                            ! refused: broken frame (4 bytes)\n");
}

TEST(TraceLine, RecordsLostBeforeAFrameGetALineOfTheirOwn) {
  TraceRecord after = received(Frame::fromHalves(0, 1, 2, 3, 4));
  after.nanoseconds = 4'000'000;
  // A lostBefore of 17 makes traceLines put a loss line, stamped with this record's time, ahead of
  // the record's own line.
  after.lostBefore = 17;
  const std::string lines = traceLines(after);
  EXPECT_EQ(lines.substr(0, lines.find('\n') + 1),
            "     4.000 ! 17 frames not traced here: the trace could not keep up\n");
  EXPECT_NE(lines.find("\n     4.000 < reply"), std::string::npos) << lines;
  // With a count of one the word is "frame", not "frames".
  EXPECT_EQ(lostRecordsLine(0, 1), "     0.000 ! 1 frame not traced here: the trace could not keep up\n");
}

TEST(TraceLine, TheHeaderSaysHowToReadTheLines) {
  const std::string header = traceHeader();
  // Each fragment must appear somewhere in the header, which explains the time unit, the two
  // direction signs, the hex columns and the note marker.
  for (const char* part : {"ms since the trace was opened", "> sent", "< received", "hexadecimal", " ! "}) {
    EXPECT_NE(header.find(part), std::string::npos) << part;
  }
  // The header ends in a newline, so the first record line starts on a line of its own.
  EXPECT_EQ(header.back(), '\n');
}

}  // namespace
}  // namespace quelin
