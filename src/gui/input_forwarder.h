#pragma once

#include <QWidget>

#include "model/control.h"

namespace quelin::gui {

class MainWindowView;

// Connects what the user does with a control's widget to the control's user* function, after
// which the view mirrors the model again. Mouse buttons, double clicks, keys (as virtual-key
// codes) and leaving the control are caught by an event filter; clicks, typing, choosing and
// moving come from the widget's signals.
void forwardUserInput(MainWindowView& view, Control& control, QWidget& widget);

}  // namespace quelin::gui
