#pragma once

#include <ostream>
#include <string>

#include "cli/cli_options.h"

namespace quelin::cli {

// Exit statuses.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;

// A usage error: "quelinctl: " and what is wrong, then where help is; kUsageError.
int usageError(std::ostream& errors, const std::string& whatIsWrong);

// Every command checks all of its arguments and the port name before it opens anything, so a
// rejected command sends nothing.

// `ports`: the port list, one entry per line, as the Misc page lists it.
int runPorts(const CliRequest& request, std::ostream& out, std::ostream& errors);

// `send ID D1 D2 D3 D4`: one frame, sent exactly as a console row sends it, then every reply
// frame received within the wait, as the Misc page lists it.
int runSend(const CliRequest& request, std::ostream& out, std::ostream& errors);

// `info`: the handshake and one whole General Info cycle, then every value the page shows, one
// "Caption text" line each, and the name made from the serial id.
int runInfo(const CliRequest& request, std::ostream& out, std::ostream& errors);

// `dac volume|pitch MODE [VALUE]`: the Outputs page with that DAC group set, for --seconds S or
// until interrupted; then the page is left as the window leaves it.
int runDac(const CliRequest& request, std::ostream& out, std::ostream& errors);

// The Voice Manager page (`voice ...`): each opens the page, which reads the current voice, acts
// as the user would on one of its controls, and waits until the page shows the instrument's
// answer and its conversation is back in its poll ring.
int runVoiceShow(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceSelect(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceAttack(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceMute(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceSet(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceRename(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceStore(const CliRequest& request, std::ostream& out, std::ostream& errors);
// Voice files (`voice save|load|diff FILE.vx`).
int runVoiceSave(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceLoad(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runVoiceDiff(const CliRequest& request, std::ostream& out, std::ostream& errors);
// Configuration files (`config save|load FILE.cfg`); a load first backs the instrument's own up.
int runConfigSave(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runConfigLoad(const CliRequest& request, std::ostream& out, std::ostream& errors);
// The table area (`table save|load N FILE.tb`, `table show N --png FILE`): the table's tab
// chosen, then its file buttons, or its preview as a picture.
int runTableSave(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runTableLoad(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runTableShow(const CliRequest& request, std::ostream& out, std::ostream& errors);
// Firmware files (`firmware check|write FILE.hex`): checked without a port, or written through
// "Load firmware" with its question answered by --yes.
int runFirmwareCheck(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runFirmwareWrite(const CliRequest& request, std::ostream& out, std::ostream& errors);
// The live views (`view volume|pitch --png FILE`): the page opened and left running, then its
// picture saved and its values printed.
int runViewVolume(const CliRequest& request, std::ostream& out, std::ostream& errors);
int runViewPitch(const CliRequest& request, std::ostream& out, std::ostream& errors);

// `doctor`: what keeps the user from the instrument on this machine (serial devices and their
// permissions, programs holding them, ModemManager, the MIDI service, the saved port), one line
// per check; kFailure when something blocks.
int runDoctor(const CliRequest& request, std::ostream& out, std::ostream& errors);

}  // namespace quelin::cli
