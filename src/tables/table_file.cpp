#include "tables/table_file.h"

#include <cstddef>
#include <optional>
#include <string>

#include "model/whole_file.h"
#include "tables/table_file_text.h"

namespace quelin {

namespace {

constexpr std::string_view kCannotReadText = "Can't read file";
constexpr std::string_view kNoDataText = "No data in file";
constexpr std::string_view kNotSavedText = "File not saved";

// A file shorter than this holds nothing worth loading.
constexpr std::size_t kMinimumFileBytes = 10;
// The program's own table files are about 30 KB. A file this large is not a table: it is
// refused as unreadable rather than taken into memory whole.
constexpr std::size_t kMaximumFileBytes = 16 * 1024 * 1024;

}  // namespace

TableFileLoad loadTableFile(const std::filesystem::path& path, const TableValues& before) {
  const std::optional<std::string> bytes = readWholeFile(path, kMaximumFileBytes);
  if (!bytes) {
    return {kCannotReadText, {}};
  }
  if (bytes->size() < kMinimumFileBytes) {
    return {kNoDataText, {}};
  }
  return {{}, readTableText(*bytes, before)};
}

std::string_view saveTableFile(const std::filesystem::path& path, const TableValues& values, const std::tm& created) {
  // The file is replaced whole or not at all: a save that fails half-way keeps the old table.
  return saveWholeFile(path, tableFileText(values, created)).empty() ? std::string_view{} : kNotSavedText;
}

}  // namespace quelin
