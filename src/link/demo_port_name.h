#pragma once

namespace quelin {

// The last entry of the port list: the built-in emulated instrument.
inline constexpr const char* kDemoPortName = "DEMO Virtual theremin";

}  // namespace quelin
