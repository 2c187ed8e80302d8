#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quelin::cli {

// The arguments of the table commands (`table save|load N FILE.tb`, `table show N --png FILE`),
// read before any port is opened.
struct TableArguments {
  // The instrument's tables, one tab each.
  static constexpr std::int32_t kTables = 42;

  std::int32_t table = 0;
  std::string file;  // save, load: the table file; show: the PNG file
};

// The arguments of `command` ("table save", ...); `png` is the --png option's file. Or the
// message that names the first one that is wrong.
std::variant<TableArguments, std::string> parseTableArguments(const std::string& command,
                                                              const std::vector<std::string>& arguments,
                                                              const std::optional<std::string>& png);

}  // namespace quelin::cli
