#include "gui/key_codes.h"

#include <Qt>
#include <array>
#include <utility>

namespace quelin::gui {

namespace {

constexpr std::array<std::pair<int, int>, 15> kNamedKeys{{
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_Home, 36},
    {Qt::Key_End, 35},
    {Qt::Key_Delete, 46},
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
}};

}  // namespace

int virtualKeyFor(int qtKey) {
  for (const auto& [key, code] : kNamedKeys) {
    if (key == qtKey) {
      return code;
    }
  }
  // Qt's codes for digits and letters are their ASCII codes, the letters upper case.
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
    return qtKey;
  }
  return 0;
}

}  // namespace quelin::gui
