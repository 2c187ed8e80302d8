#pragma once

#include <QWidget>

#include "model/control.h"

namespace quelin::gui {

// The widget that shows one control of the model, created under `parent`; nullptr for the
// controls that have no widget of their own (the timer, pop-up menus and their items, the form
// itself). A page of a page control is returned as a plain widget for the caller to add as a
// tab. `container` tells whether other controls lie on this one.
QWidget* createWidget(const Control& control, QWidget* parent, bool container);

}  // namespace quelin::gui
