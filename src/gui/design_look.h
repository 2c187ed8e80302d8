#pragma once

#include <QApplication>
#include <QFont>

namespace quelin::gui {

// The window's design pixel sizes assume an 11-pixel font and a light window colour (the
// pictures are drawn on it, the value panels are lime on black): the look is fixed here rather
// than taken from the desktop theme.
inline constexpr int kDesignFontPixels = 11;

void applyDesignLook(QApplication& app);
QFont designFont();
QFont designFixedFont();

}  // namespace quelin::gui
