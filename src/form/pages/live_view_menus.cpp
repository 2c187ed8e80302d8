#include <string>

#include "form/tform1.h"
#include "model/png_image.h"
#include "model/whole_file.h"

// The pop-up menus of the two live views. A frozen view keeps its picture while the instrument
// goes on streaming and the session stays alive, so that one sweep can be studied or saved.

namespace quelin {

namespace {

const FileDialogOptions kSavePictureDialog{"SavePictureDialog", "png", "PNG picture (*.png)|*.png", true};

}  // namespace

void TForm1::savePictureClick(Control& sender) {
  // The picture of the moment of the click: the view goes on drawing while the dialog is open.
  const Canvas& shown = &sender == &VolumeSavePicture ? volumePicture() : pitchPicture();
  const std::string png = encodePng(shown.width(), shown.height(), shown.pixels());
  const std::optional<std::string> path = platform_.ui.saveFileDialog(kSavePictureDialog);
  if (!path) {
    return;
  }
  if (!saveWholeFile(*path, png).empty()) {
    showMessage(platform_.ui, "File not saved");
  }
}

void TForm1::freezeClick(Control& sender) {
  sender.setChecked(!sender.checked());
  // The roll view starts afresh when it goes live again rather than joining two moments.
  if (&sender == &PitchFreeze && !sender.checked()) {
    state_.clearPitchView.store(1);
  }
}

}  // namespace quelin
