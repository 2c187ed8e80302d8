#pragma once

#include <ctime>
#include <filesystem>
#include <string_view>

#include "tables/table_file_reader.h"
#include "tables/table_values.h"

namespace quelin {

struct TableFileLoad {
  // Empty when the file was read; otherwise what the user is told, and `table` is unusable.
  std::string_view error;
  TableText table;
};

// Reads a table file into a copy of `before` (the working table: entries the file does not
// reach keep their values). "Can't read file" when it cannot be opened or read, "No data in
// file" when it holds fewer than 10 bytes.
TableFileLoad loadTableFile(const std::filesystem::path& path, const TableValues& before);

// Writes `values` as a table file created at `created` (local time). Returns "File not saved"
// when the file cannot be written, in which case an existing file keeps its old contents;
// empty when it was saved.
std::string_view saveTableFile(const std::filesystem::path& path, const TableValues& values, const std::tm& created);

}  // namespace quelin
