/*
 * Formats trace records as text. Each line is a time column, a direction mark, a name padded to a
 * fixed width, four data words, the raw bytes and an optional note. Names and notes depend on the
 * direction. A record shorter than a whole frame gets dashes for name and data, since it cannot be
 * unpacked.
 */
#include "link/trace_line.h"

#include <cstdio>

#include "protocol/commands.h"
#include "protocol/frame_class.h"
#include "protocol/frame_names.h"

namespace quelin {

namespace {

constexpr double kNanosecondsPerMillisecond = 1e6;
constexpr int kNameWidth = 25;  // "streamPitchSnapshotHeader"

bool whole(const TraceRecord& record) {
  return record.size == kFrameSize;
}

std::string hexName(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string sentFrameName(const Frame& frame) {
  // Command frames share one id, so they are named by Data1; any other frame is named by its id.
  if (frame.id == cmd::kCommandId) {
    const std::string_view name = commandName(frame.data1());
    return name.empty() ? hexName("cmd 0x%04X", frame.data1()) : std::string(name);
  }
  const std::string_view name = dataFrameName(frame.id);
  return name.empty() ? hexName("id 0x%02X", frame.id) : std::string(name);
}

std::string receivedFrameName(std::uint8_t idByte) {
  const std::string_view name = frameClassName(classifyIdByte(idByte));
  // Received frames are named by the class the receive side gives their id byte, not by the
  // sent-frame tables. An unnamed class shows the byte masked with 0x7E.
  return name.empty() ? hexName("id 0x%02X", idByte & 0x7Eu) : std::string(name);
}

std::string refusalNote(const TraceRecord& record) {
  // The record only says the frame was refused, so the bytes are checked again here to tell which
  // fault it was. A frame that passes the check gets a bare "refused".
  switch (checkFrame(record.bytes.data())) {
    case FrameFault::BadStart:
      return "refused: bad start byte";
    case FrameFault::BadEnd:
      return "refused: bad end byte";
    case FrameFault::BadChecksum:
      return "refused: bad checksum";
    case FrameFault::None:
      break;
  }
  return "refused";
}

std::string brokenNote(const TraceRecord& record) {
  // A broken record of all 13 bytes came at full length without its end byte; a shorter one
  // reports how many bytes it has.
  if (whole(record)) {
    return "refused: broken frame (no end byte)";
  }
  return "refused: broken frame (" + std::to_string(record.size) + " bytes)";
}

std::string receivedNote(const TraceRecord& record) {
  switch (record.note) {
    case FrameNote::None:
      // A frame taken as usual still gets a note when its id byte classifies as Ignored.
      return classifyIdByte(record.bytes[1]) == FrameClass::Ignored ? "ignored: no such stream" : "";
    case FrameNote::InputOff:
      return "ignored: input off";
    case FrameNote::Refused:
      return refusalNote(record);
    case FrameNote::Broken:
      return brokenNote(record);
    case FrameNote::MailboxFull:
      return "dropped: mailbox full, a reply was still being handled";
    case FrameNote::SweepRefused:
      return "refused: sweep delay check byte wrong";
    case FrameNote::TableFull:
      return "dropped: table buffer full";
    // Write outcomes never apply to a received frame.
    case FrameNote::TimedOut:
    case FrameNote::Failed:
      break;
  }
  return "";
}

std::string sentNote(const TraceRecord& record) {
  switch (record.note) {
    case FrameNote::TimedOut:
      return "write timed out";
    case FrameNote::Failed:
      return "write failed";
    default:
      return "";
  }
}

std::string dataColumns(const TraceRecord& record) {
  if (!whole(record)) {
    // The dashes take the same 27 characters as four hex words, so the byte columns after them
    // line up.
    return "-      -      -      -     ";
  }
  const Frame frame = unpackFrame(record.bytes.data());
  char text[32];
  std::snprintf(text, sizeof text, "0x%04X 0x%04X 0x%04X 0x%04X", frame.data1(), frame.data2(), frame.data3(),
                frame.data4());
  return text;
}

// The bytes a broken frame lacks stay blank, so that its note lines up with the others.
std::string byteColumns(const TraceRecord& record) {
  std::string text;
  for (std::size_t i = 0; i < kFrameSize; ++i) {
    // Two spaces stand in for a byte that never arrived: a 5-byte record shows five pairs, then
    // eight blanks.
    char byte[4] = "  ";
    if (i < record.size) {
      std::snprintf(byte, sizeof byte, "%02X", record.bytes[i]);
    }
    text += (i == 0 ? "" : " ") + std::string(byte);
  }
  return text;
}

std::string timeColumn(std::int64_t nanoseconds) {
  char text[32];
  // 12,345,678 ns prints as "    12.346": milliseconds with three decimals, right-aligned in ten
  // characters.
  std::snprintf(text, sizeof text, "%10.3f", static_cast<double>(nanoseconds) / kNanosecondsPerMillisecond);
  return text;
}

std::string padded(std::string text, std::size_t width) {
  // A name longer than the width is left whole and pushes the rest of the line to the right.
  if (text.size() < width) {
    text.append(width - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string traceHeader() {
  return "# Protocol trace: one line per frame.\n"
         "# Time in ms since the trace was opened; > sent to the instrument, < received from it;\n"
         "# the frame's name; Data1 Data2 Data3 Data4 in hexadecimal; the bytes on the line;\n"
         "# after ' ! ', what became of a frame that was refused, dropped or not written.\n";
}

std::string traceFrameName(const TraceRecord& record) {
  if (!whole(record)) {
    return "-";
  }
  if (record.direction == TraceDirection::Sent) {
    return sentFrameName(unpackFrame(record.bytes.data()));
  }
  return receivedFrameName(record.bytes[1]);
}

std::string traceNote(const TraceRecord& record) {
  return record.direction == TraceDirection::Sent ? sentNote(record) : receivedNote(record);
}

std::string lostRecordsLine(std::int64_t nanoseconds, std::uint32_t count) {
  return timeColumn(nanoseconds) + " ! " + std::to_string(count) + (count == 1 ? " frame" : " frames") +
         " not traced here: the trace could not keep up\n";
}

std::string traceLines(const TraceRecord& record) {
  // The lost-records line carries this record's timestamp, since the losses came just before it.
  std::string text = record.lostBefore > 0 ? lostRecordsLine(record.nanoseconds, record.lostBefore) : "";
  text += timeColumn(record.nanoseconds);
  text += record.direction == TraceDirection::Sent ? " > " : " < ";
  text += padded(traceFrameName(record), kNameWidth) + " " + dataColumns(record) + "  " + byteColumns(record);
  const std::string note = traceNote(record);
  if (!note.empty()) {
    text += " ! " + note;
  } else {
    // Without a note, the blanks of missing bytes would end the line, so they are trimmed. With a
    // note they stay, so the note starts at the same column.
    while (!text.empty() && text.back() == ' ') {
      text.pop_back();
    }
  }
  text += "\n";
  return text;
}

}  // namespace quelin
