#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "protocol/frame.h"

namespace quelin::session {

// What the tick does for one page. A page that converses holds a strictly
// one-request-one-reply conversation: the engine counts its silent ticks, keeps the link alive
// past the limit and hands it the frames of the mailbox. A page that does not (the streaming
// views, the console) runs its own onTick.
struct PageHandlers {
  bool converses = false;
  std::function<void()> onEnter;              // the page was shown
  std::function<void()> onTick;               // every tick (pages that do not converse)
  std::function<void(const Frame&)> onFrame;  // the reply waiting in the mailbox
  std::function<void()> onSilence;            // past the silence limit, before the keep-alive
};

// The pages by the number the tick serves them under (activePage).
class PageRegistry {
 public:
  void add(std::int32_t page, PageHandlers handlers) { pages_[page] = std::move(handlers); }
  const PageHandlers* find(std::int32_t page) const {
    const auto found = pages_.find(page);
    return found == pages_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::int32_t, PageHandlers> pages_;
};

}  // namespace quelin::session
