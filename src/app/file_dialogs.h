/*
 * Fixed descriptions of the program's file dialogs: an open and a save dialog each for voice
 * (.vx), table (.tb) and configuration (.cfg) files, and an open dialog only for firmware (.hex).
 * The last field is true on each save entry and false on each open entry.
 */
#pragma once

#include "app/platform.h"

namespace quelin::dialogs {

inline const FileDialogSpec kOpenDialog1{"OpenDialog1", "vx", "Quelin Voice file (*.vx)|*.vx", false};
inline const FileDialogSpec kSaveDialog1{"SaveDialog1", "vx", "Quelin Voice file (*.vx)|*.vx", true};
inline const FileDialogSpec kOpenDialog2{"OpenDialog2", "tb", "Quelin Table File (*.tb)|*.tb", false};
inline const FileDialogSpec kSaveDialog2{"SaveDialog2", "tb", "Quelin Table File (*.tb)|*.tb", true};
inline const FileDialogSpec kOpenDialog3{"OpenDialog3", "cfg", "Quelin Configuration file (*.cfg)|*.cfg", false};
inline const FileDialogSpec kSaveDialog3{"SaveDialog3", "cfg", "Quelin Configuration file (*.cfg)|*.cfg", true};
inline const FileDialogSpec kOpenDialog4{"OpenDialog4", "hex", "Quelin Firmware (*.hex)|*.hex", false};

}  // namespace quelin::dialogs
