#include "form/tform1.h"

// Handlers whose behaviour the later parts of the program fill in. Each one moves to its
// page's file as it is built.

namespace quelin {

void TForm1::C1Click(Control&) {}
void TForm1::Edit16hange(Control&) {}
void TForm1::BitBtn2Click(Control&) {}
void TForm1::Edit25Change(Control&) {}
void TForm1::Button13Click(Control&) {}
void TForm1::RadioButton13Click(Control&) {}
void TForm1::Panel11MouseDown(Control&, MouseButton, int, int) {}
void TForm1::drawPitchRoll() {}
void TForm1::drawVolumeView() {}
void TForm1::drawPitchSnapshot() {}
void TForm1::showAudioFrequency() {}

}  // namespace quelin
