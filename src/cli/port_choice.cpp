/*
 * Resolves a --port name against the port list. An exact entry, or any path starting with '/', is
 * taken as given. Otherwise the name must match exactly one entry when case is ignored. No match,
 * or more than one, gives a message that points to the ports command.
 */
#include "cli/port_choice.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace quelin::cli {

namespace {

constexpr const char* kListHint = " (quelinctl ports lists them)";

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  // Sizes are compared first, so std::equal never reads past the end of b. Each char is cast to
  // unsigned char because std::tolower is undefined for negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool isDevicePath(const std::string& name) {
  return !name.empty() && name.front() == '/';
}

}  // namespace

PortChoice choosePort(const std::string& named, const std::vector<std::string>& entries) {
  if (std::find(entries.begin(), entries.end(), named) != entries.end() || isDevicePath(named)) {
    return {named, {}};
  }
  std::vector<std::string> matches;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(matches),
               [&named](const std::string& entry) { return sameIgnoringCase(entry, named); });
  // For example, entries "COM3" and "com3" with the name "Com3" give two matches and the ambiguity
  // message.
  if (matches.size() == 1) {
    return {matches.front(), {}};
  }
  if (matches.empty()) {
    return {{}, "Port " + named + " is not in the port list" + kListHint};
  }
  return {{}, "Port " + named + " matches more than one entry of the port list" + kListHint};
}

}  // namespace quelin::cli
