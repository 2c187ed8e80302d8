#include "gui/design_look.h"

#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "model/canvas.h"

namespace quelin::gui {

// The application is taken only to be sure it exists: style and palette need it.
void applyDesignLook(QApplication& /*app*/) {
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(style);
  }
  QPalette palette = QApplication::style()->standardPalette();
  const QColor face(colors::kButtonFace.r, colors::kButtonFace.g, colors::kButtonFace.b);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  QApplication::setPalette(palette);
}

QFont designFont() {
  QFont font = QApplication::font();
  font.setPixelSize(kDesignFontPixels);
  return font;
}

QFont designFixedFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(kDesignFontPixels);
  return font;
}

}  // namespace quelin::gui
