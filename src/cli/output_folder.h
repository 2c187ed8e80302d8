#pragma once

#include <ostream>
#include <string>

namespace quelin::cli {

// A file is written into a folder that exists: checked before the port is opened, so that a
// mistyped folder costs no transfer. Says why on `errors` when it does not.
bool folderExistsFor(const std::string& path, std::ostream& errors);

}  // namespace quelin::cli
