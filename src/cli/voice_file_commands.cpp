#include <variant>

#include "cli/commands.h"
#include "cli/voice_commands.h"
#include "cli/voice_diff.h"
#include "cli/voice_page_session.h"
#include "form/pages/voice_manager_states.h"
#include "voices/voice_file.h"

namespace quelin::cli {

// Voice files (.vx) through the Voice Manager's file buttons, their dialogs answered with the
// file the command line names. A file to load is read first, before any port is opened: a file
// the window would refuse sends nothing to the instrument.

namespace {

// The voice file, or nothing after the window's message for it on `errors`.
std::optional<LoadedVoice> readableVoiceFile(const std::string& path, std::ostream& errors) {
  VoiceFileResult loaded = loadVoiceFile(path);
  if (loaded.error != FileError::None) {
    errors << fileErrorText(loaded.error) << "\n";
    return std::nullopt;
  }
  return std::move(loaded.voice);
}

}  // namespace

// The voice is saved from the list as the page has just read it.
int runVoiceSave(const CliRequest& request, std::ostream&, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  window.ui().chooseFile(arguments->text);
  const std::size_t messagesBefore = window.ui().messages().size();
  window.operations().saveVoiceFile();
  // "File not saved" is on standard error already.
  return window.ui().messages().size() == messagesBefore ? kSuccess : kFailure;
}

// The voice goes into the instrument's current voice at the next reply; the page then reads it
// back.
int runVoiceLoad(const CliRequest& request, std::ostream&, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  if (!readableVoiceFile(arguments->text, errors)) {
    return kFailure;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  window.ui().chooseFile(arguments->text);
  window.operations().loadVoiceFile();
  return finish(session, session.await({.processEnd = voicesReload, .ridesOutSilence = false, .shows = {}}), errors);
}

int runVoiceDiff(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  const std::optional<LoadedVoice> file = readableVoiceFile(arguments->text, errors);
  if (!file) {
    return kFailure;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  const WindowOperations& operations = window.operations();
  const std::vector<std::string> differences =
      voiceDifferences(operations.voiceRows(), operations.voiceRowAddresses(), *file);
  for (const std::string& line : differences) {
    out << line << "\n";
  }
  return differences.empty() ? kSuccess : kFailure;
}

}  // namespace quelin::cli
