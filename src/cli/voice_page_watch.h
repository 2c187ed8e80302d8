#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace quelin::cli {

// Follows the Voice Manager's conversation from outside, tick by tick, after a command has acted
// on the page: the states it has been in, whether the watchdog's silence has cut in, and how
// many times the poll ring (10 status, 11 the chosen row's value, 12 the levels) has gone round
// since the page last came back to it. Each state takes one reply, so a state seen after a
// tick is a reply taken; a round completed after the action has taken the instrument's answers
// to it.
class VoicePageWatch {
 public:
  static constexpr std::int32_t kPollSummary = 10;
  static constexpr std::int32_t kPollLevels = 12;

  // The page's state right after the action (the action may have set it).
  explicit VoicePageWatch(std::int32_t stateNow);

  // After each tick: the page's state and whether the status shows the silence.
  void afterTick(std::int32_t processState, bool silenceShown);

  // The page has been in `state` since the action.
  bool visited(std::int32_t state) const { return visited_.contains(state); }
  // ... and before any silence: a process that the silence cut off has been abandoned.
  bool visitedBeforeSilence(std::int32_t state) const;
  bool silenced() const { return beforeSilence_.has_value(); }

  // Rounds of the poll ring completed since the page last entered it.
  int roundsInRing() const { return rounds_; }

 private:
  static bool inRing(std::int32_t state) { return state >= kPollSummary && state <= kPollLevels; }

  std::set<std::int32_t> visited_;
  std::optional<std::set<std::int32_t>> beforeSilence_;
  std::int32_t last_;
  int rounds_ = 0;
};

}  // namespace quelin::cli
