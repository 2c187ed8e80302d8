#include "voices/voice_numbering.h"

namespace quelin {

namespace {

// A step of `by` in the ring 0..count-1. A value outside the ring (a configuration file may set
// up to 254) steps from where it is and wraps at the ring's ends like the others.
int stepped(int value, int by, int count) {
  const int next = value + by;
  if (next >= count) {
    return 0;
  }
  if (next < 0) {
    return count - 1;
  }
  return next;
}

}  // namespace

int nextVoice(int voice) {
  return stepped(voice, 1, kVoiceCount);
}

int previousVoice(int voice) {
  return stepped(voice, -1, kVoiceCount);
}

int nextAttack(int attack) {
  return stepped(attack, 1, kAttackLevelCount);
}

int previousAttack(int attack) {
  return stepped(attack, -1, kAttackLevelCount);
}

}  // namespace quelin
