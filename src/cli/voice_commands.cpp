#include "cli/voice_commands.h"

#include <variant>

#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "cli/voice_list_text.h"
#include "cli/voice_page_session.h"
#include "form/pages/voice_manager_states.h"
#include "model/number_text.h"
#include "voices/parameter_rows.h"

namespace quelin::cli {

// The Voice Manager's own controls, one command each: the page is opened (the voice read), the
// control used as the user would, and the command ends when the page shows the instrument's
// answer.

namespace {

using Awaited = VoicePageSession::Awaited;

// The value a list row shows; nothing for the name row, spacers and rows the list lacks.
std::optional<std::int32_t> rowValue(const WindowOperations& operations, int row) {
  const std::vector<std::string> rows = operations.voiceRows();
  if (row <= 0 || static_cast<std::size_t>(row) >= rows.size()) {
    return std::nullopt;
  }
  const std::optional<RowParts> parts = splitRow(rows[static_cast<std::size_t>(row)]);
  if (!parts) {
    return std::nullopt;
  }
  return leadingInteger(parts->value);
}

std::string shownRow(const WindowOperations& operations, int row) {
  return voiceListForTerminal(operations.voiceRows()).at(static_cast<std::size_t>(row));
}

std::string shownName(const WindowOperations& operations) {
  return shownRow(operations, 0);
}

// A command on the opened page: its action, what it waits for, and what it prints then.
struct PageAction {
  std::function<std::optional<Awaited>(WindowOperations&, std::ostream& errors)> act;  // nothing: it failed
  std::function<void(const WindowOperations&, std::ostream& out)> report;
};

int runOnPage(const CliRequest& request, std::ostream& out, std::ostream& errors, const PageAction& action) {
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  WindowOperations& operations = window.operations();
  const std::optional<Awaited> awaited = action.act(operations, errors);
  if (!awaited) {
    return kFailure;
  }
  if (const int status = finish(session, session.await(*awaited), errors); status != kSuccess) {
    return status;
  }
  action.report(operations, out);
  return kSuccess;
}

}  // namespace

std::optional<VoiceArguments> voiceArgumentsOf(const CliRequest& request, std::ostream& errors) {
  std::variant<VoiceArguments, std::string> parsed = parseVoiceArguments(request.command, request.arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    usageError(errors, *error);
    return std::nullopt;
  }
  VoiceArguments& arguments = std::get<VoiceArguments>(parsed);
  for (const std::string& warning : arguments.warnings) {
    errors << "quelinctl: warning: " << warning << "\n";
  }
  return std::move(arguments);
}

int runVoiceShow(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (!voiceArgumentsOf(request, errors)) {
    return kUsageError;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  for (const std::string& line : voiceListForTerminal(window.operations().voiceRows())) {
    out << line << "\n";
  }
  return kSuccess;
}

// The page starts over on a voice change and reads the voice the instrument then reports.
int runVoiceSelect(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  const std::int32_t voice = arguments->number;
  return runOnPage(request, out, errors,
                   {[voice](WindowOperations& operations, std::ostream&) -> std::optional<Awaited> {
                      operations.chooseVoice(voice);
                      return Awaited{.processEnd = voicesSummary,
                                     .ridesOutSilence = true,
                                     .shows = [&operations, voice] { return operations.currentVoice() == voice; }};
                    },
                    [voice](const WindowOperations& operations, std::ostream& out) {
                      out << "Voice " << voice << ": " << shownName(operations) << "\n";
                    }});
}

// The attack goes out without a state; the poll then reports the instrument's level.
int runVoiceAttack(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  const std::int32_t attack = arguments->number;
  return runOnPage(
      request, out, errors,
      {[attack](WindowOperations& operations, std::ostream&) -> std::optional<Awaited> {
         operations.chooseAttack(attack);
         return Awaited{.processEnd = std::nullopt, .ridesOutSilence = true, .shows = [&operations, attack] {
                          return operations.currentAttack() == attack;
                        }};
       },
       [attack](const WindowOperations&, std::ostream& out) { out << "Volume attack: " << attack << "\n"; }});
}

// The box asks for the other state than the one it shows, so it is clicked only when the
// instrument is not so already.
int runVoiceMute(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  const bool mute = arguments->on;
  return runOnPage(
      request, out, errors,
      {[mute](WindowOperations& operations, std::ostream&) -> std::optional<Awaited> {
         if (operations.muted() != mute) {
           operations.clickMute();
         }
         return Awaited{.processEnd = std::nullopt, .ridesOutSilence = true, .shows = [&operations, mute] {
                          return operations.muted() == mute;
                        }};
       },
       [mute](const WindowOperations&, std::ostream& out) { out << "Mute: " << (mute ? "on" : "off") << "\n"; }});
}

// Typed into the row's editor: the window holds the value to the row's range. A new algorithm
// number makes the page read the whole voice again; any other row is refreshed by the poll.
int runVoiceSet(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  const int row = arguments->number;
  const std::int32_t value = arguments->value;
  return runOnPage(
      request, out, errors,
      {[row, value](WindowOperations& operations, std::ostream& errors) -> std::optional<Awaited> {
         if (!rowValue(operations, row)) {
           errors << "Row " << row << " shows no parameter of this voice (quelinctl voice show lists its rows)\n";
           return std::nullopt;
         }
         const std::int32_t written = operations.typeRowValue(row, value);
         if (written != value) {
           errors << "quelinctl: warning: " << value << " is outside the parameter's range; " << written
                  << " is written\n";
         }
         return Awaited{.processEnd = std::nullopt, .ridesOutSilence = true, .shows = [&operations, row, written] {
                          return rowValue(operations, row) == written;
                        }};
       },
       [row](const WindowOperations& operations, std::ostream& out) { out << shownRow(operations, row) << "\n"; }});
}

// The name goes out at the next reply, and the voice is read back.
int runVoiceRename(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  const std::string name = arguments->text;
  const std::string shown = name.substr(0, VoiceArguments::kNameLength);
  return runOnPage(request, out, errors,
                   {[name, shown](WindowOperations& operations, std::ostream&) -> std::optional<Awaited> {
                      operations.typeVoiceName(name);
                      return Awaited{
                          .processEnd = voicesReload, .ridesOutSilence = false, .shows = [&operations, shown] {
                            const std::vector<std::string> rows = operations.voiceRows();
                            return !rows.empty() && rows.front() == shown;
                          }};
                    },
                    [](const WindowOperations& operations, std::ostream& out) {
                      out << "Name: " << shownName(operations) << "\n";
                    }});
}

int runVoiceStore(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (!voiceArgumentsOf(request, errors)) {
    return kUsageError;
  }
  return runOnPage(request, out, errors,
                   {[](WindowOperations& operations, std::ostream&) -> std::optional<Awaited> {
                      operations.applyVoice();
                      // The store's answer moves the page on to the voice's read.
                      return Awaited{.processEnd = voicesSummary, .ridesOutSilence = false, .shows = {}};
                    },
                    [](const WindowOperations& operations, std::ostream& out) {
                      out << "Voice " << operations.currentVoice() << " stored\n";
                    }});
}

}  // namespace quelin::cli
