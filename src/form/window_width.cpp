#include "form/tform1.h"

namespace quelin {

namespace {
constexpr int kFirmwareNoticeLeft = 270;
constexpr int kFirmwareNoticeTop = 230;
}  // namespace

void TForm1::widenForTableArea() {
  Form1.setWidth(PageControl1.width() + TabControl1.width() + 20);
}

void TForm1::showTransferError(const std::string& firstLine, const std::string& secondLine) {
  Label55.setCaption(firstLine);
  Label56.setCaption(secondLine);
  Panel23.setLeft(kFirmwareNoticeLeft);
  Panel23.setTop(kFirmwareNoticeTop);
  Panel23.show();
  setFocus(&Button23);
}

}  // namespace quelin
