// quelinctl: the program's core without a window, for scripts and service work.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/command_table.h"
#include "cli/commands.h"

#ifndef QUELIN_VERSION
#define QUELIN_VERSION "unknown"
#endif

namespace {

using quelin::cli::CliRequest;

int runRequest(const CliRequest& request) {
  const quelin::cli::CommandEntry* command = quelin::cli::findCommand(request.command);
  // A group's word without one of its commands: "voice" rather than "voice show".
  const bool groupOnly = quelin::cli::isCommandGroup(request.command);
  if (request.help) {
    if (command != nullptr) {
      quelin::cli::printCommandHelp(*command, std::cout);
    } else if (groupOnly) {
      quelin::cli::printGroupHelp(request.command, std::cout);
    } else {
      quelin::cli::printUsage(std::cout);
    }
    return quelin::cli::kSuccess;
  }
  if (request.version) {
    std::cout << "quelinctl " << QUELIN_VERSION << "\n";
    return quelin::cli::kSuccess;
  }
  if (groupOnly) {
    return quelin::cli::usageError(
        std::cerr, request.command + " needs a command: " + quelin::cli::groupCommandNames(request.command));
  }
  if (command == nullptr) {
    return quelin::cli::usageError(std::cerr, "no command");
  }
  return command->run(request, std::cout, std::cerr);
}

// A full disk or a closed pipe must not pass for success: what was written is checked once
// it has all been handed to the system.
bool outputWritten() {
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!written) {
    // errno still holds the cause when the last flush failed; an earlier failure left no trace.
    const int error = errno;
    std::cerr << "quelinctl: cannot write the output" << (error != 0 ? std::string(": ") + std::strerror(error) : "")
              << "\n";
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const quelin::cli::ParseResult parsed = quelin::cli::parseCommandLine(words);
  if (!parsed.error.empty()) {
    return quelin::cli::usageError(std::cerr, parsed.error);
  }
  const int status = runRequest(parsed.request);
  if (!outputWritten() && status == quelin::cli::kSuccess) {
    return quelin::cli::kFailure;
  }
  return status;
}
