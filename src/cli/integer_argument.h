#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quelin::cli {

// An integer given on the command line: decimal as the window's console reads it (optional
// sign, 32 bits), or "0x" and one to eight hexadecimal digits, taken as a 32-bit pattern
// (0xFFFFFFFF is -1). Nothing when the text is neither.
std::optional<std::int32_t> parseIntegerArgument(const std::string& text);

}  // namespace quelin::cli
