#pragma once

#include <string>

#include "cli/doctor_facts.h"

namespace quelin::cli {

// Why the user may not open a device for reading and writing, and what to do about it, in one
// text for a doctor line: "it belongs to group dialout, which you are not in: sudo usermod -aG
// dialout $USER, then log out and in".
std::string deniedAccessAdvice(const std::string& path, const PathFacts& node, const UserFacts& user);

// The nine permission bits as ls shows them, "rw-rw----".
std::string permissionText(mode_t permissions);

}  // namespace quelin::cli
