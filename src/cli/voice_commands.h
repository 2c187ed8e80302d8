#pragma once

#include <optional>
#include <ostream>

#include "cli/cli_options.h"
#include "cli/voice_arguments.h"

namespace quelin::cli {

// The arguments of a `voice` or `config` command, its warnings on `errors`; nothing after a
// usage error on `errors` (the command then exits with kUsageError).
std::optional<VoiceArguments> voiceArgumentsOf(const CliRequest& request, std::ostream& errors);

}  // namespace quelin::cli
