#pragma once

namespace quelin::gui {

// The virtual-key code the key handlers expect for a Qt key (Qt::Key), or 0 for a key they
// never look at. Digits and letters map to their upper-case ASCII code.
int virtualKeyFor(int qtKey);

}  // namespace quelin::gui
