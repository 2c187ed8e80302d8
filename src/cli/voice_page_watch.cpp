/*
 * Records every state the page passes, keeps a copy of that set when the silence first shows, and
 * counts poll rounds.
 */
#include "cli/voice_page_watch.h"

namespace quelin::cli {

VoicePageWatch::VoicePageWatch(std::int32_t stateNow) : visited_{stateNow}, last_(stateNow) {}

void VoicePageWatch::afterTick(std::int32_t processState, bool silenceShown) {
  if (silenceShown && !beforeSilence_) {
    beforeSilence_ = visited_;
  }
  visited_.insert(processState);
  if (!inRing(processState)) {
    rounds_ = 0;
  } else if (last_ == kPollLevels && processState == kPollSummary) {
    ++rounds_;
  }
  last_ = processState;
}

bool VoicePageWatch::visitedBeforeSilence(std::int32_t state) const {
  return beforeSilence_ ? beforeSilence_->contains(state) : visited(state);
}

}  // namespace quelin::cli
