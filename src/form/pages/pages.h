#pragma once

#include <cstdint>
#include <string>

#include "session/page_registry.h"

namespace quelin {

class TForm1;

// The numbers the tick serves the pages under: the index of the page shown, or the pitch page
// while it streams.
namespace page {
inline constexpr std::int32_t kGeneralInfo = 0;
inline constexpr std::int32_t kVolumeInput = 1;
inline constexpr std::int32_t kPitchInput = 2;
inline constexpr std::int32_t kOutputs = 3;
inline constexpr std::int32_t kVoiceManager = 4;
inline constexpr std::int32_t kMisc = 5;
inline constexpr std::int32_t kPitchStreaming = 22;
}  // namespace page

// Each page file registers what the tick and a page change do for its page.
void registerGeneralInfoPage(TForm1& form, session::PageRegistry& pages);
void registerVolumeInputPage(TForm1& form, session::PageRegistry& pages);
void registerPitchInputPages(TForm1& form, session::PageRegistry& pages);
void registerOutputsPage(TForm1& form, session::PageRegistry& pages);
void registerVoiceManagerPage(TForm1& form, session::PageRegistry& pages);
void registerMiscPage(TForm1& form, session::PageRegistry& pages);

// "  0.0012 сек": how long the current tick has run so far (the streaming pages show it).
std::string tickDurationText(TForm1& form);
// Whether this tick asks a streaming page's stream again.
bool streamRequestDue(const TForm1& form);

}  // namespace quelin
