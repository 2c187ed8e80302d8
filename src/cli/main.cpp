// quelinctl: the program's core without a window, for scripts and service work.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "link/frame_trace.h"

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

// --trace FILE, unless only help or the version is asked for. The file is opened before
// anything else happens, so that a trace that cannot be written stops the program before it
// talks to the instrument.
bool tracesFrames(const CliRequest& request) {
  return request.trace && !request.help && !request.version;
}

std::unique_ptr<quelin::FrameTrace> openTraceFile(const std::string& path) {
  quelin::FrameTrace::Opened opened = quelin::FrameTrace::open(path);
  if (!opened.trace) {
    std::cerr << "quelinctl: cannot open the trace file '" << path << "': " << opened.error << "\n";
  }
  return std::move(opened.trace);
}

bool traceWritten(quelin::FrameTrace& trace, const std::string& path) {
  if (trace.close()) {
    return true;
  }
  std::cerr << "quelinctl: cannot write the trace file '" << path << "': " << trace.writeError() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const quelin::cli::ParseResult parsed = quelin::cli::parseCommandLine(words);
  if (!parsed.error.empty()) {
    return quelin::cli::usageError(std::cerr, parsed.error);
  }
  CliRequest request = parsed.request;
  std::unique_ptr<quelin::FrameTrace> trace;
  if (tracesFrames(request)) {
    trace = openTraceFile(*request.trace);
    if (!trace) {
      return quelin::cli::kUsageError;
    }
    request.openTrace = trace.get();
  }
  int status = runRequest(request);
  if (trace && !traceWritten(*trace, *request.trace) && status == quelin::cli::kSuccess) {
    status = quelin::cli::kFailure;
  }
  if (!outputWritten() && status == quelin::cli::kSuccess) {
    return quelin::cli::kFailure;
  }
  return status;
}
