// quelin-sim: the emulated instrument on a pseudo-terminal or as a JACK MIDI client, for trying
// the program and for tests without the real instrument.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "sim/byte_endpoint.h"
#include "sim/sim_options.h"
#include "sim/tool/pty_line.h"
#include "sim/tool/pty_server.h"
#include "sim/tool/stop_signal.h"
#include "sim/traffic_stats.h"
#if QUELIN_SIM_HAVE_JACK
#include "sim/tool/jack_midi_server.h"
#endif

#ifndef QUELIN_VERSION
// Fallback so --version always prints some text when the build defines no version.
#define QUELIN_VERSION "unknown"
#endif

namespace {

using quelin::sim::Instrument;
using quelin::sim::SimOptions;

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
// Exit status for a command line that does not parse, kept apart from run failures (1).
constexpr int kExitUsage = 2;

// Starts from InstrumentState's defaults and overrides only what the options give. Restart
// silence, model and serial name stay at their defaults when absent, while the limited-echo flag
// and both fault sets are always copied.
Instrument makeInstrument(const SimOptions& options) {
  Instrument instrument;
  auto& state = instrument.state();
  state.limitedEcho = options.limited;
  state.blockWrites.faults = options.blockFaults;
  state.streamFaults = options.streamFaults;
  if (options.restartSilence) {
    state.restartSilence = *options.restartSilence;
  }
  if (options.model) {
    state.setModel(*options.model);
  }
  if (options.serialName) {
    state.setSerialName(*options.serialName);
  }
  return instrument;
}

bool writeStats(const quelin::sim::TrafficStats& stats, const std::string& path) {
  // Truncates, so each write replaces the whole file. The write after the run replaces the empty
  // stats written before it.
  std::ofstream out(path, std::ios::trunc);
  stats.write(out);
  // A stream that failed to open is already bad, so this check also catches a path that cannot be
  // opened.
  if (!out.flush()) {
    std::cerr << "quelin-sim: --stats: cannot write " << path << '\n';
    return false;
  }
  return true;
}

int runPty(const SimOptions& options) {
  std::string error;
  auto line = quelin::sim::PtyLine::open(error);
  if (!line) {
    std::cerr << "quelin-sim: cannot open a pseudo-terminal: " << error << '\n';
    return kExitFailure;
  }
  quelin::sim::TrafficStats stats;
  // A file that cannot be written is found out now, not after the run.
  if (options.statsFile && !writeStats(stats, *options.statsFile)) {
    return kExitFailure;
  }
  quelin::sim::ByteEndpoint endpoint(makeInstrument(options), options.faults);
  // The slave path goes to stdout and is flushed by endl, so a caller can learn which terminal to
  // open before serving starts.
  std::cout << line->slavePath() << std::endl;
  // Stats are collected only when a file was asked for. The stop signal's descriptor lets serving
  // end on a signal. The serve status becomes the exit status unless the final stats write fails.
  const int status = quelin::sim::servePty(*line, endpoint, options.pace, options.statsFile ? &stats : nullptr,
                                           quelin::sim::StopSignal::fd());
  if (options.statsFile && !writeStats(stats, *options.statsFile)) {
    return kExitFailure;
  }
  return status;
}

int runMidi(const SimOptions& options) {
#if QUELIN_SIM_HAVE_JACK
  std::string error;
  auto server = quelin::sim::JackMidiServer::open(*options.midiName, error);
  if (!server) {
    std::cerr << "quelin-sim: --midi: " << error << '\n';
    return kExitFailure;
  }
  Instrument instrument = makeInstrument(options);
  // Over MIDI the line's faults sit in a FaultyLine beside the instrument rather than inside a
  // ByteEndpoint.
  quelin::sim::FaultyLine line(options.faults);
  std::cout << "midi " << *options.midiName << std::endl;
  return quelin::sim::serveMidi(*server, instrument, line, quelin::sim::StopSignal::fd());
#else
  (void)options;
  // Without JACK the --midi option still parses, but the run fails with status 1.
  std::cerr << "quelin-sim: --midi: this build has no JACK MIDI support\n";
  return kExitFailure;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // Skips argv[0], the program name.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto parsed = quelin::sim::parseSimOptions(arguments);
  if (const auto* error = std::get_if<quelin::sim::OptionsError>(&parsed)) {
    std::cerr << "quelin-sim: " << error->message << "\n\n" << quelin::sim::simUsage();
    return kExitUsage;
  }
  const auto& options = std::get<SimOptions>(parsed);
  if (options.help) {
    std::cout << quelin::sim::simUsage();
    return kExitOk;
  }
  if (options.version) {
    std::cout << "quelin-sim " << QUELIN_VERSION << "\n";
    return kExitOk;
  }
  // Installed before either server starts, so a signal during serving can be seen through
  // StopSignal::fd().
  if (!quelin::sim::StopSignal::install()) {
    std::cerr << "quelin-sim: cannot set up signal handling: " << std::strerror(errno) << '\n';
    return kExitFailure;
  }
  // A MIDI client name selects the JACK client; otherwise the pseudo-terminal is served.
  return options.midiName ? runMidi(options) : runPty(options);
}
