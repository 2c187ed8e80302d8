/*
 * Widens the window to fit the page control and table area.
 */
#include "form/tform1.h"

namespace quelin {

void TForm1::widenForTableArea() {
  Form1.setWidth(PageControl1.width() + TabControl1.width() + 20);
}

}  // namespace quelin
