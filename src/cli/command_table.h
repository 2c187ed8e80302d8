#pragma once

#include <ostream>
#include <string>

#include "cli/cli_options.h"

namespace quelin::cli {

struct CommandEntry {
  const char* name;
  const char* arguments;  // what follows the name on the command line
  bool usesPort;          // talks to the instrument (--port, --demo)
  const char* summary;    // one line for the overview
  const char* details;    // the command's own help, after its usage line
  int (*run)(const CliRequest& request, std::ostream& out, std::ostream& errors);
};

// The command a word names; nullptr for none.
const CommandEntry* findCommand(const std::string& name);

// Whether `word` names a group of commands ("voice", "config"), whose commands are named by the
// group's word and their own ("voice show").
bool isCommandGroup(const std::string& word);
// The group's commands without the group's word, "show, select, ...".
std::string groupCommandNames(const std::string& group);
// `quelinctl voice --help`: the group's commands.
void printGroupHelp(const std::string& group, std::ostream& out);

// `quelinctl --help`: every command and option.
void printUsage(std::ostream& out);
// `quelinctl COMMAND --help`.
void printCommandHelp(const CommandEntry& command, std::ostream& out);

}  // namespace quelin::cli
