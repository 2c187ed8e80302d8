#include "app/main_window_controls.h"

namespace quelin {

// Positions and sizes in design pixels, relative to each control's parent.
void MainWindowControls::designLayout() {
  PageControl1.setBounds({0, 0, 561, 417});
  TabControl1.setBounds({568, 24, 581, 395});
  Panel10.setBounds({1, 1, 254, 256});
  Panel24.setBounds({0, 424, 85, 19});
  Panel26.setBounds({87, 424, 473, 19});
  Panel27.setBounds({562, 424, 269, 19});
  CheckBox2.setBounds({500, 425, 57, 17});
  ProgressBar4.setBounds({8, 404, 545, 16});
  Edit16.setBounds({60, 20, 33, 21});
  UpDown1.setBounds({93, 20, 16, 21});
}

}  // namespace quelin
