/*
 * Routes each message box to standard error and records it, giving every question an answer the
 * command line chose or declining it.
 */
#include "cli/console_platform.h"

namespace quelin::cli {

MessageResult ConsoleUi::messageBox(const std::string& text, const std::string&, MessageIcon, MessageButtons buttons) {
  messages_.push_back(text);
  errors_ << text << '\n' << std::flush;
  // A single Ok button needs no decision and leaves any prepared answer for the next question.
  if (buttons == MessageButtons::Ok) {
    return MessageResult::Ok;
  }
  if (nextAnswer_) {
    return *std::exchange(nextAnswer_, std::nullopt);
  }
  // Nobody is there to answer: a question is declined.
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageResult::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::OkCancelDefaultCancel:
    case MessageButtons::YesNoCancel:
      return MessageResult::Cancel;
    case MessageButtons::YesNo:
      return MessageResult::No;
  }
  return MessageResult::Ok;
}

}  // namespace quelin::cli
