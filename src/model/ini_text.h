#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quelin {

// INI text as people and other tools write it: "[Section]" headers, "key=value" lines, comment
// lines starting with ';' or '#'. Names and values are trimmed of spaces and tabs; a section
// may appear more than once.

using IniValues = std::map<std::string, std::string, std::less<>>;

// The keys of `section` ("[Settings]", brackets included). A key defined twice reads as its last
// definition.
IniValues iniSectionValues(std::string_view text, std::string_view section);

// `text` with `key` set to `value` in `section`, and every other byte as it was: each definition
// of the key in that section is rewritten in place (keeping its spacing and line end); a key the
// section lacks goes after the section's last key; a missing section is added at the end.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

}  // namespace quelin
