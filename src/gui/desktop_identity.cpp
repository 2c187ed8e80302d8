/*
 * Sets the program's application name and desktop file name, and gives every window an icon built
 * from PNGs inside the program in six square sizes.
 */
#include "gui/desktop_identity.h"

#include <QString>

#ifndef QUELIN_APP_ID
#error "QUELIN_APP_ID names the launcher entry (set by src/gui/CMakeLists.txt)"
#endif

namespace quelin::gui {

namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

QIcon programIcon() {
  QIcon icon;
  for (const int size : kIconSizes) {
    // Both %1 take the size, so 48 gives the 48x48 folder.
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/" QUELIN_APP_ID ".png").arg(size), QSize(size, size));
  }
  return icon;
}

void applyDesktopIdentity(QGuiApplication& app) {
  QGuiApplication::setApplicationName(QStringLiteral("quelin-center"));
  QGuiApplication::setDesktopFileName(QStringLiteral(QUELIN_APP_ID));
  app.setWindowIcon(programIcon());
}

}  // namespace quelin::gui
