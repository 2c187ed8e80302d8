#include "form/pages/firmware_write.h"

#include <string>

#include "form/tform1.h"
#include "form/transfer_notice.h"
#include "link/frame_sender.h"
#include "protocol/block_transfer.h"
#include "protocol/commands.h"
#include "session/block_commit.h"
#include "session/block_sender.h"

namespace quelin {

// The firmware write sends the image's used blocks one by one, 2048 bytes each as 1024
// little-endian 16-bit values; the instrument answers every block with its checksum, the block
// is committed into its FLASH, and the commit's answer leads to the next block. At the end, or
// when the instrument refuses or fails a commit, it is restarted: it then runs whatever program
// its FLASH holds, and the page handshakes with it again.

namespace {

// Blocks 4..10 (the start of the code) are written top-down before the rest.
constexpr std::int32_t kLastReversedBlock = 10;

bool blockUsed(const FirmwareWrite& write, std::int32_t block) {
  return write.image.firmwareBlockUsed[static_cast<std::size_t>(block)] != 0;
}

// Moves the cursor to the next position whose block holds data, or to the end. The skip looks
// at the block the position sends, not at the flag of the block numbered as the position: for
// positions 4..10 the two differ, and with a partly filled range 4..10 the write would otherwise
// send empty blocks and leave blocks with data unwritten. The commit follows every block sent,
// so the test before sending and the one before committing are about the same block.
void skipEmptyBlocks(FirmwareWrite& write) {
  while (write.firmwareBlockCursor < kFirmwareWriteEnd &&
         !blockUsed(write, firmwareBlockAt(write.firmwareBlockCursor))) {
    ++write.firmwareBlockCursor;
  }
}

// The share of the write done after frame `frame` of the current block, in whole percent.
int writeProgress(const FirmwareWrite& write, std::size_t frame) {
  const std::int32_t withinBlock = static_cast<std::int32_t>(frame) * 100 / static_cast<std::int32_t>(block::kFrames);
  return (write.firmwareBlocksSent * 100 + withinBlock) / write.image.firmwareBlockCount;
}

// Gives back what "Load firmware" took, unless a notice shows: then "OK" gives it back.
void endWrite(TForm1& form) {
  if (form.Panel23.visible()) {
    return;
  }
  form.ProgressBar4.hide();
  form.Label60.setCaption("");
  for (Control* control : {&form.Button14, &form.Button16, &form.PageControl1}) {
    control->setEnabled(true);
  }
}

// The instrument starts over; the forced silence makes the page handshake again once it is
// back.
void restartInstrument(TForm1& form) {
  sendCommand(form.state(), cmd::cmdRestart());
  form.state().idleTicks.store(kForcedSilence);
}

// Sends block `block` of the image, bytes 2k and 2k + 1 as value k, with the progress bar
// following the frames.
void sendImageBlock(TForm1& form, std::int32_t block) {
  const FirmwareWrite& write = form.firmwareWrite();
  SessionState& state = form.state();
  state.sendCursor = block;
  const std::size_t first = static_cast<std::size_t>(block) * kFirmwareBlockSize;
  const auto valueAt = [&write, first](std::size_t k) {
    const std::size_t at = first + 2 * k;
    return static_cast<std::uint16_t>(write.image.firmwareImage[at] | write.image.firmwareImage[at + 1] << 8);
  };
  session::sendBlock(state, valueAt, [&form, &write](std::size_t frame) {
    form.ProgressBar4.setPosition(writeProgress(write, frame));
    form.platform().ui.repaintNow();
  });
}

}  // namespace

std::int32_t firmwareBlockAt(std::int32_t position) {
  if (position <= kLastReversedBlock) {
    return static_cast<std::int32_t>(kFirstWrittenBlock) + kLastReversedBlock - position;
  }
  return position;
}

void onFirmwareSendBlock(TForm1& form, const Frame& frame) {
  FirmwareWrite& write = form.firmwareWrite();
  skipEmptyBlocks(write);
  // The first frame is the echo of the starting ping; after that, the answer to a commit.
  const session::WriteDecision decision =
      session::decideWriteTurn(write.firmwareBlocksSent > 0, frame.data1(),
                               write.firmwareBlockCursor >= kFirmwareWriteEnd, session::kFirmwareCommits);
  if (decision.notice) {
    showTransferNotice(form, *decision.notice, kFirmwareNotice);
  }
  switch (decision.turn) {
    case session::WriteTurn::Abandon:
      restartInstrument(form);
      return;
    case session::WriteTurn::Finish:
      endWrite(form);
      restartInstrument(form);
      return;
    case session::WriteTurn::SendBlock: {
      const std::int32_t block = firmwareBlockAt(write.firmwareBlockCursor);
      sendImageBlock(form, block);
      form.Memo4.addLine(std::to_string(block) + " cnt=" + std::to_string(write.firmwareBlocksSent));
      form.state().processState.store(firmwareCheckBlock);
      return;
    }
  }
}

void onFirmwareCheckBlock(TForm1& form, const Frame& frame) {
  FirmwareWrite& write = form.firmwareWrite();
  SessionState& state = form.state();
  const std::int32_t block = state.sendCursor;
  const session::CheckDecision check = session::checkBlock(state, frame, block::kFirmwareTarget, block);
  if (!check.matches) {
    // Nothing more is sent: the watchdog finds the instrument silent after its restart, and
    // the page handshakes with it again.
    showTransferNotice(form, session::kDataTransferError, kFirmwareNotice);
    sendCommand(state, cmd::cmdRestart());
    return;
  }
  sendCommandAndSetState(state, check.commit, firmwareSendBlock);
  form.Memo4.addLine("Write: Nframe=" + std::to_string(block));
  ++write.firmwareBlockCursor;
  ++write.firmwareBlocksSent;
}

}  // namespace quelin
