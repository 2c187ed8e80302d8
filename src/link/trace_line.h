#pragma once

#include <cstdint>
#include <string>

#include "link/trace_record.h"

namespace quelin {

// The protocol trace as text, one line per frame:
//
//       12.345 > cmdPing                   0x0000 0x006F 0x00DE 0x014D  F0 00 00 5E 01 ...
//
// the time in milliseconds since the trace was opened; '>' for a frame sent to the instrument,
// '<' for one received from it; the frame's name in the command set; Data1..Data4 in
// hexadecimal; the bytes as they crossed the line; and, after " ! ", what became of a frame
// that was refused, dropped or not written.

// The lines that open the file and say how to read it.
std::string traceHeader();

// The name a trace line gives the frame: for a sent frame its command (by Data1 when the id
// is the command id) or data frame, for a received one its class as the receive side sorts
// it; "cmd 0x0062" or "id 0x1E" where the command set has no name.
std::string traceFrameName(const TraceRecord& record);

// What became of the frame, or empty when it was taken as usual.
std::string traceNote(const TraceRecord& record);

// One record's line, preceded by a line saying how many records were lost before it.
std::string traceLines(const TraceRecord& record);

// The line saying that `count` records were lost at `nanoseconds`.
std::string lostRecordsLine(std::int64_t nanoseconds, std::uint32_t count);

}  // namespace quelin
