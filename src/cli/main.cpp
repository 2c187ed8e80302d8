// quelinctl: the program's core without a window, for scripts and service work.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/commands.h"

#ifndef QUELIN_VERSION
#define QUELIN_VERSION "unknown"
#endif

namespace {

using quelin::cli::CliRequest;

struct CommandEntry {
  const char* name;
  const char* synopsis;
  int (*run)(const CliRequest&, std::ostream&, std::ostream&);
};

const CommandEntry kCommands[] = {
    {"ports", "ports                          list the ports, one per line", quelin::cli::runPorts},
    {"send",
     "send ID D1 D2 D3 D4 [--hex] [--wait MS]\n"
     "                                 send one frame as a console row does and list the replies\n"
     "                                 that arrive within MS milliseconds (default 300)",
     quelin::cli::runSend},
    {"info", "info                           handshake, read the whole identity and live values once",
     quelin::cli::runInfo},
    {"dac",
     "dac volume|pitch MODE [VALUE] [--seconds S]\n"
     "                                 drive a DAC in a test mode (0 normal, 1 level VALUE, 2 step,\n"
     "                                 3 triangle, 4 sine at frequency VALUE 0..4) for S seconds or\n"
     "                                 until interrupted",
     quelin::cli::runDac},
};

void printUsage(std::ostream& out) {
  out << "Usage: quelinctl [--port NAME] COMMAND [ARGUMENTS]\n"
         "       quelinctl --help | --version\n\n"
         "Commands:\n";
  for (const CommandEntry& command : kCommands) {
    out << "  " << command.synopsis << "\n";
  }
  out << "\nOptions:\n"
         "  --port NAME   the port to use (any entry of 'quelinctl ports'); default: the saved port\n"
         "  --hex         list replies in HEX format\n"
         "  --wait MS     how long to wait for replies, in milliseconds\n"
         "  --seconds S   how long to drive a DAC\n"
         "  --help        show this help\n"
         "  --version     show the version\n\n"
         "Exit status: 0 success, 1 failure (the program's message on standard error), 2 usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const quelin::cli::ParseResult parsed = quelin::cli::parseCommandLine(words);
  if (!parsed.error.empty()) {
    std::cerr << "quelinctl: " << parsed.error << "\n\n";
    printUsage(std::cerr);
    return quelin::cli::kUsageError;
  }
  const CliRequest& request = parsed.request;
  if (request.help) {
    printUsage(std::cout);
    return quelin::cli::kSuccess;
  }
  if (request.version) {
    std::cout << "quelinctl " << QUELIN_VERSION << "\n";
    return quelin::cli::kSuccess;
  }
  for (const CommandEntry& command : kCommands) {
    if (request.command == command.name) {
      const int status = command.run(request, std::cout, std::cerr);
      if (status == quelin::cli::kUsageError) {
        std::cerr << "\n";
        printUsage(std::cerr);
      }
      return status;
    }
  }
  std::cerr << (request.command.empty() ? "quelinctl: no command" : "quelinctl: unknown command " + request.command)
            << "\n\n";
  printUsage(std::cerr);
  return quelin::cli::kUsageError;
}
