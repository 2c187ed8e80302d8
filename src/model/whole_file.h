#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quelin {

// Files the user keeps (voices, configurations, tables) are read whole and saved whole.

// The file's bytes, or nothing when it cannot be opened or read (missing, a folder, no
// permission) or holds more than `maxBytes`.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = SIZE_MAX);

// Replaces the file at `path` with `bytes`, or leaves it exactly as it was. Returns why the save
// failed, empty when it succeeded.
//
// A file is never written in place: a save that fails half-way (a full disk, a size limit, a
// removed medium, the program killed) would otherwise leave the user with neither the old file
// nor the new one. The bytes go to a new temporary file beside the target, which is synced and
// only then renamed over the target, so the target is the old file until the new one is complete.
// A failed save removes its temporary file. The new file keeps the old one's permissions; a
// symbolic link is followed, so the link stays and the file it names is replaced.
std::string saveWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quelin
