#pragma once

#include <cstdint>

#include "protocol/frame.h"

namespace quelin {

class TForm1;

// The Voice Manager page's conversation: reading the current voice (0-3), the poll ring
// (10-12), the voice writes (30, 40), the table read for a file (50-52), the table preview
// (60, 61), the table write (70, 71), the configuration read (80-82) and write (90-92), and the
// re-read after a change (100). Handlers start a process by sending a command with its first
// state.
enum VoicesState : std::int32_t {
  voicesAwaitEcho = 0,
  voicesSummary = 1,
  voicesName = 2,
  voicesParameters = 3,
  voicesPollSummary = 10,
  voicesPollValue = 11,
  voicesPollLevels = 12,
  voiceWriteName = 30,
  voiceWriteFile = 40,
  tableReadStart = 50,
  tableReadChunk = 51,
  tableReadDone = 52,
  tablePreviewStart = 60,
  tablePreviewWait = 61,
  tableWriteBlock = 70,
  tableCheckBlock = 71,
  configReadStart = 80,
  configReadChunk = 81,
  configReadDone = 82,
  configWriteBlock = 90,
  configCheckBlock = 91,
  configWriteDone = 92,
  voicesReload = 100,
};

// One function per state; each takes the reply and sends exactly the next request.
// The full read (voice_manager_read.cpp).
void onVoicesAwaitEcho(TForm1& form, const Frame& frame);
void onVoicesSummary(TForm1& form, const Frame& frame);
void onVoicesName(TForm1& form, const Frame& frame);
void onVoicesParameters(TForm1& form, const Frame& frame);
void onVoicesReload(TForm1& form, const Frame& frame);
// The poll ring (voice_manager_poll.cpp).
void onVoicesPollSummary(TForm1& form, const Frame& frame);
void onVoicesPollValue(TForm1& form, const Frame& frame);
void onVoicesPollLevels(TForm1& form, const Frame& frame);
// The voice writes (voice_write.cpp).
void onVoiceWriteName(TForm1& form, const Frame& frame);
void onVoiceWriteFile(TForm1& form, const Frame& frame);
// The table read for a file (table_read.cpp).
void onTableReadStart(TForm1& form, const Frame& frame);
void onTableReadChunk(TForm1& form, const Frame& frame);
void onTableReadDone(TForm1& form, const Frame& frame);
// The table preview (table_preview.cpp).
void onTablePreviewStart(TForm1& form, const Frame& frame);
void onTablePreviewWait(TForm1& form, const Frame& frame);
// The table write (table_write.cpp).
void onTableWriteBlock(TForm1& form, const Frame& frame);
void onTableCheckBlock(TForm1& form, const Frame& frame);
// The configuration transfers (configuration_transfer.cpp).
void onConfigReadStart(TForm1& form, const Frame& frame);
void onConfigReadChunk(TForm1& form, const Frame& frame);
void onConfigReadDone(TForm1& form, const Frame& frame);
void onConfigWriteBlock(TForm1& form, const Frame& frame);
void onConfigCheckBlock(TForm1& form, const Frame& frame);
void onConfigWriteDone(TForm1& form, const Frame& frame);

// A table or configuration read that did not arrive whole ends as silence ends it: the
// message box, the controls given back, the page read over from the handshake; no file is
// written (voice_manager.cpp).
void endBrokenRead(TForm1& form);

}  // namespace quelin
