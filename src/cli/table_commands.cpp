#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "cli/output_folder.h"
#include "cli/table_arguments.h"
#include "cli/voice_page_session.h"
#include "form/pages/voice_manager_states.h"
#include "model/png_image.h"
#include "tables/table_file.h"

namespace quelin::cli {

// The table area beside the Voice Manager page: a table chosen by its tab, its file buttons and
// "OK to load?", and the picture of its preview.

namespace {

std::optional<TableArguments> tableArgumentsOf(const CliRequest& request, std::ostream& errors) {
  std::variant<TableArguments, std::string> parsed =
      parseTableArguments(request.command, request.arguments, request.png);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    usageError(errors, *error);
    return std::nullopt;
  }
  return std::get<TableArguments>(parsed);
}

// The page opened and table `table` chosen, its preview read.
int openTable(HeadlessWindow& window, VoicePageSession& session, const CliRequest& request, std::int32_t table,
              std::ostream& errors) {
  if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  window.operations().chooseTable(table);
  return finish(session, session.await({.processEnd = tablePreviewWait, .ridesOutSilence = false, .shows = {}}),
                errors);
}

// The whole file or nothing: written beside its place, then renamed over it.
bool writeWholeFile(const std::string& path, const std::string& bytes) {
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::filesystem::remove(partial);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace

int runTableSave(const CliRequest& request, std::ostream&, std::ostream& errors) {
  const std::optional<TableArguments> arguments = tableArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  if (!folderExistsFor(arguments->file, errors)) {
    return kFailure;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openTable(window, session, request, arguments->table, errors); status != kSuccess) {
    return status;
  }
  window.ui().chooseFile(arguments->file);
  window.operations().saveTableFile();
  return finish(session, session.await({.processEnd = tableReadDone, .ridesOutSilence = false, .shows = {}}), errors);
}

// Without --yes nothing is opened: the file is checked and the question printed. With it, the
// file is loaded into the window, "OK to load?" answered "Yes", and the command waits for the
// four blocks, their commits and the preview read back after them.
int runTableLoad(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<TableArguments> arguments = tableArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  if (const TableFileLoad loaded = loadTableFile(arguments->file, TableValues{}); !loaded.error.empty()) {
    errors << loaded.error << "\n";
    return kFailure;
  }
  if (!request.yes) {
    out << std::filesystem::path(arguments->file).filename().string() << ": OK to load into table " << arguments->table
        << "?\n";
    errors << "Nothing written: add --yes to write the file into the instrument.\n";
    return kSuccess;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openTable(window, session, request, arguments->table, errors); status != kSuccess) {
    return status;
  }
  window.ui().chooseFile(arguments->file);
  window.operations().loadTableFile();
  if (!window.operations().tableQuestionShown()) {
    return kFailure;  // the window said why
  }
  // A warning the load gave (extra symbols ignored) is on standard error already; the write's
  // own messages are counted from here.
  VoicePageSession writing(window);
  window.operations().confirmTableLoad();
  return finish(writing, writing.await({.processEnd = tablePreviewWait, .ridesOutSilence = false, .shows = {}}),
                errors);
}

int runTableShow(const CliRequest& request, std::ostream&, std::ostream& errors) {
  const std::optional<TableArguments> arguments = tableArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  if (!folderExistsFor(arguments->file, errors)) {
    return kFailure;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openTable(window, session, request, arguments->table, errors); status != kSuccess) {
    return status;
  }
  const Canvas& picture = window.operations().tablePicture();
  if (!writeWholeFile(arguments->file, encodePng(picture.width(), picture.height(), picture.pixels()))) {
    errors << "File not saved\n";
    return kFailure;
  }
  return kSuccess;
}

}  // namespace quelin::cli
