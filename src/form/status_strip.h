#pragma once

namespace quelin {

class TForm1;

// The texts of the status strip under the pages, kept in one place.
namespace status {
inline constexpr const char* kConnected = " Connected";
inline constexpr const char* kDisconnected = " Disconnected!";
inline constexpr const char* kPause = " Pause";
inline constexpr const char* kPortNone = " Port: None";
inline constexpr const char* kNone = " None";
}  // namespace status

void showConnected(TForm1& form);
// The link is lost; after a write that did not reach the port, the port counts as gone too.
void showDisconnected(TForm1& form);

}  // namespace quelin
