#include <cstdlib>
#include <system_error>

#include "cli/backup_file.h"
#include "cli/commands.h"
#include "cli/identity_ring.h"
#include "cli/port_start.h"
#include "cli/voice_commands.h"
#include "cli/voice_page_session.h"
#include "form/pages/voice_manager_states.h"
#include "voices/configuration_file.h"

namespace quelin::cli {

// Configuration files (.cfg) through the Voice Manager's configuration buttons, their dialogs
// answered with the file the command line names. A load overwrites all twelve voices, so it
// first saves what the instrument holds, unless told not to.

namespace {

// The configuration read into `path` (Button17, then the read, then Button10's file).
int saveConfiguration(HeadlessWindow& window, VoicePageSession& session, const std::string& path,
                      std::ostream& errors) {
  window.ui().chooseFile(path);
  window.operations().saveConfiguration();
  return finish(session, session.await({.processEnd = configReadDone, .ridesOutSilence = false, .shows = {}}), errors);
}

// The backup folder, made before anything is sent: without it there is no load.
std::optional<std::filesystem::path> makeBackupFolder(std::ostream& errors) {
  const std::filesystem::path folder = backupFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    errors << "Cannot make the backup folder " << folder.string() << ": " << error.message() << "\n";
    return std::nullopt;
  }
  return folder;
}

// The backup is named by the instrument's serial name, which the General Info page reads.
int saveBackup(HeadlessWindow& window, VoicePageSession& session, const std::filesystem::path& folder,
               std::ostream& out, std::ostream& errors) {
  const RingOutcome ring = readIdentityRing(window);
  if (ring != RingOutcome::Complete) {
    reportRingFailure(ring, errors);
    return kFailure;
  }
  const std::string fileName =
      backupFileName(window.operations().instrumentSerialName(), window.form().platform().clock.localTime());
  const std::filesystem::path path = unusedBackupPath(folder, fileName);
  if (const VoicePageSession::Outcome opened = session.open(); opened != VoicePageSession::Outcome::Done) {
    return finish(session, opened, errors);
  }
  if (const int status = saveConfiguration(window, session, path.string(), errors); status != kSuccess) {
    return status;
  }
  out << path.string() << "\n" << std::flush;
  return kSuccess;
}

}  // namespace

int runConfigSave(const CliRequest& request, std::ostream&, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  return saveConfiguration(window, session, arguments->text, errors);
}

// The image goes out as one checked block; at its end the page selects the voice and attack
// again and starts over, which closes a notice: the notice is taken as it shows.
int runConfigLoad(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::optional<VoiceArguments> arguments = voiceArgumentsOf(request, errors);
  if (!arguments) {
    return kUsageError;
  }
  if (const ConfigurationFileResult loaded = loadConfigurationFile(arguments->text); loaded.error != FileError::None) {
    errors << fileErrorText(loaded.error) << "\n";
    return kFailure;
  }
  std::optional<std::filesystem::path> folder;
  if (!request.noBackup) {
    folder = makeBackupFolder(errors);
    if (!folder) {
      return kFailure;
    }
  }
  HeadlessWindow window(errors);
  VoicePageSession session(window);
  if (folder) {
    if (const int status = startOnPort(window, request, errors); status != kSuccess) {
      return status;
    }
    if (const int status = saveBackup(window, session, *folder, out, errors); status != kSuccess) {
      return status;
    }
  } else if (const int status = openVoicePage(window, session, request, errors); status != kSuccess) {
    return status;
  }
  window.ui().chooseFile(arguments->text);
  window.operations().loadConfiguration();
  return finish(session, session.await({.processEnd = configWriteDone, .ridesOutSilence = false, .shows = {}}), errors);
}

}  // namespace quelin::cli
