/*
 * Checks the table commands' arguments in a fixed order so that the first wrong one is named: the
 * command, the count, where --png belongs, the table number, then the file. show takes N and a
 * --png file; save and load take N and a file argument.
 */
#include "cli/table_arguments.h"

#include "cli/integer_argument.h"

namespace quelin::cli {

namespace {

std::string takeTable(const std::string& text, TableArguments& parsed) {
  const std::optional<std::int32_t> table = parseIntegerArgument(text);
  // The accepted range is 0..kTables-1, that is 0..41. "42", "-1" and non-integer text are all
  // refused with the same message.
  if (!table || *table < 0 || *table >= TableArguments::kTables) {
    return "the table is 0..41, not '" + text + "'";
  }
  parsed.table = *table;
  return {};
}

}  // namespace

std::variant<TableArguments, std::string> parseTableArguments(const std::string& command,
                                                              const std::vector<std::string>& arguments,
                                                              const std::optional<std::string>& png) {
  const bool show = command == "table show";
  if (!show && command != "table save" && command != "table load") {
    return "unknown command '" + command + "'";
  }
  const std::size_t expected = show ? 1 : 2;
  if (arguments.size() != expected) {
    return command + " needs " + (show ? "N" : "N FILE.tb") + ", got " + std::to_string(arguments.size()) + " values";
  }
  if (!show && png) {
    return "--png is an option of table show";
  }
  TableArguments parsed;
  if (std::string error = takeTable(arguments[0], parsed); !error.empty()) {
    return error;
  }
  // Checked after the table number, so "table show x" with no --png reports the table first.
  if (show && !png) {
    return "table show needs --png FILE";
  }
  parsed.file = show ? *png : arguments[1];
  // Refuses an empty --png value or an empty FILE argument.
  if (parsed.file.empty()) {
    return "the file name is empty";
  }
  return parsed;
}

}  // namespace quelin::cli
