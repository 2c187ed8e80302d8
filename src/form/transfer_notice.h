#pragma once

#include "session/block_commit.h"

namespace quelin {

class TForm1;

// Where the write-error notice (Panel23) appears: over the part of the window whose transfer
// failed.
struct NoticePlace {
  int left = 0;
  int top = 0;
};
inline constexpr NoticePlace kTableNotice{584, 296};         // over the table area
inline constexpr NoticePlace kConfigurationNotice{56, 312};  // over the Voice Manager page
inline constexpr NoticePlace kFirmwareNotice{270, 230};      // over the General Info page

// Shows the notice with its two lines and gives "OK" the focus. While it shows, a transfer
// that ends leaves its controls disabled until "OK".
void showTransferNotice(TForm1& form, const session::NoticeText& text, NoticePlace place);

}  // namespace quelin
