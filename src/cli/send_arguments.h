#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quelin::cli {

// The five values of `send ID D1 D2 D3 D4`, in that order, read before any port is opened.
struct SendArguments {
  static constexpr std::size_t kCount = 5;
  std::array<std::int32_t, kCount> values{};
  // One line for each value the frame cannot carry as given, naming what it carries instead.
  // The frame is still sent as the window's console sends it.
  std::vector<std::string> warnings;
};

// The arguments, or the message that names the first one that is not an integer.
std::variant<SendArguments, std::string> parseSendArguments(const std::vector<std::string>& arguments);

}  // namespace quelin::cli
