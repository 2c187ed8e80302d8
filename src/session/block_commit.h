#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "link/session_state.h"
#include "protocol/frame.h"

namespace quelin::session {

// The two lines of the notice a block write shows when something went wrong.
struct NoticeText {
  std::string_view first;
  std::string_view second;
  friend bool operator==(const NoticeText&, const NoticeText&) = default;
};

inline constexpr NoticeText kDataTransferError{"Data transfer error.", "Process aborted."};

// How a kind of write answers the instrument's commit replies: a refused commit always ends the
// write; a failed one ends the firmware write but only warns during a table or configuration
// write, which then goes on to the end.
struct CommitRules {
  NoticeText refused;
  NoticeText failed;
  bool failureEnds = false;
};

inline constexpr CommitRules kTableCommits{
    {"Command transfer error.", "Process aborted."}, {"Data has been", "written with errors."}, false};
inline constexpr CommitRules kConfigurationCommits{kDataTransferError, {"Data is written", "with errors."}, false};
inline constexpr CommitRules kFirmwareCommits{
    {"Command transfer error*.", "Process aborted."}, {"FLASH error.", "Process aborted."}, true};

// What the write state does with the frame it was handed.
enum class WriteTurn {
  SendBlock,  // send the next block
  Finish,     // everything was sent
  Abandon,    // the instrument refused (or failed) the commit: give up
};
struct WriteDecision {
  WriteTurn turn = WriteTurn::SendBlock;
  std::optional<NoticeText> notice;  // to show, whatever the turn
};

// The write state's decision on a frame: the answer to the last commit when one was sent (else
// the echo of the starting ping, which is not examined), and whether all values are out.
WriteDecision decideWriteTurn(bool commitSent, std::uint16_t answer, bool allSent, const CommitRules& rules);

// The check state's decision on the instrument's checksum (word 1 of its answer): the block is
// committed with its check pair when the checksums agree, else discarded (check pair 0).
struct CheckDecision {
  bool matches = false;
  Frame commit;
};
CheckDecision checkBlock(const SessionState& state, const Frame& answer, std::int32_t target, std::int32_t block);

// The commit that withdraws an abandoned write: all arguments zero.
Frame abandonCommit();

}  // namespace quelin::session
