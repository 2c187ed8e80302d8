#pragma once

#include "form/tform1.h"

namespace quelin::cli {

// The link state as the status panel shows it.
inline bool showsConnected(TForm1& form) {
  return form.Panel24.caption() == " Connected";
}

inline bool showsSilence(TForm1& form) {
  return form.Panel24.caption() == " Disconnected!";
}

}  // namespace quelin::cli
