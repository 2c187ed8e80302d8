#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quelin::gui {

// The start time of a process (field 22 of a /proc/PID/stat line: clock ticks since boot). The
// command name in parentheses before it may itself hold blanks and parentheses, so the fields
// are counted from the last closing parenthesis. nullopt for a line that is not such a record.
std::optional<std::uint64_t> startTicksFromStat(std::string_view statLine);

// How long ago this process began (fork, before its program was loaded), in milliseconds: the
// boot-time clock now, less the start time the kernel keeps. The kernel keeps that time in clock
// ticks, so the figure is late by up to one tick (10 ms on most systems). nullopt where there is
// no /proc.
std::optional<double> millisecondsSinceProcessStart();

}  // namespace quelin::gui
