#pragma once

#include <string>
#include <string_view>

namespace quelin {

// The instrument and the program's text files speak single-byte Windows-1252. The core keeps
// those bytes as they are; the view and the terminal convert at their edge.

// Each byte as the character Windows-1252 gives it, in UTF-8. The five bytes that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number,
// as Windows itself does.
std::string windows1252ToUtf8(std::string_view bytes);

// The reverse: characters Windows-1252 cannot hold become '?'. Malformed UTF-8 bytes are taken
// one by one as Windows-1252 already, so text that was never UTF-8 passes unchanged.
std::string utf8ToWindows1252(std::string_view text);

}  // namespace quelin
