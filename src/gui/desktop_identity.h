#pragma once

#include <QGuiApplication>
#include <QIcon>

namespace quelin::gui {

// Gives the program the names the desktop knows it by, and its icon to every window. On X11 the
// window's WM_CLASS is made of the application name ("quelin-center"), which the launcher
// entry's StartupWMClass repeats so that the dock groups the window under its launcher; on
// Wayland the desktop file name is the window's app id. No display name is set: Qt would append
// it to the title of every window and message box on the desktop.
void applyDesktopIdentity(QGuiApplication& app);

// The program's icon in every size the desktop gets, built into the program.
QIcon programIcon();

}  // namespace quelin::gui
