#pragma once

#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "model/control.h"

class QTabWidget;

namespace quelin::gui {

// What a widget last showed of the model where reading it back from the widget would be costly
// or lossy (memo lines, list items).
struct MirrorCache {
  std::vector<std::string> items;
  bool itemsShown = false;
  // The page control a page belongs to (its tab carries the page's caption).
  QTabWidget* pageControl = nullptr;
  // For the window: the service controls' area below the client area when they are shown (the
  // window grows to hold it), else empty.
  QRect serviceArea;
};

// Makes the widget show the control's current properties. The caller blocks the widget's
// signals, so nothing here reaches a handler.
void mirrorControl(const Control& control, QWidget& widget, MirrorCache& cache);

}  // namespace quelin::gui
