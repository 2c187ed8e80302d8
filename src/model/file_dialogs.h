/*
 * Fixed option sets for the program's file dialogs: an open and save pair for each of voice, table
 * and configuration files, plus an open-only set for firmware. Each holds a dialog name, an
 * extension, a "Description|pattern" filter, and a final flag that is true on every save set and
 * false on every open one.
 */
#pragma once

#include "model/platform.h"

namespace quelin::dialogs {

inline const FileDialogOptions kOpenDialog1{"OpenDialog1", "vx", "Quelin Voice file (*.vx)|*.vx", false};
inline const FileDialogOptions kSaveDialog1{"SaveDialog1", "vx", "Quelin Voice file (*.vx)|*.vx", true};
inline const FileDialogOptions kOpenDialog2{"OpenDialog2", "tb", "Quelin Table File (*.tb)|*.tb", false};
inline const FileDialogOptions kSaveDialog2{"SaveDialog2", "tb", "Quelin Table File (*.tb)|*.tb", true};
inline const FileDialogOptions kOpenDialog3{"OpenDialog3", "cfg", "Quelin Configuration file (*.cfg)|*.cfg", false};
inline const FileDialogOptions kSaveDialog3{"SaveDialog3", "cfg", "Quelin Configuration file (*.cfg)|*.cfg", true};
inline const FileDialogOptions kOpenDialog4{"OpenDialog4", "hex", "Quelin Firmware (*.hex)|*.hex", false};

}  // namespace quelin::dialogs
