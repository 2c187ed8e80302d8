#include "model/ini_text.h"

#include <optional>
#include <vector>

namespace quelin {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// One line of the text, its end ("\n", "\r\n", or nothing on an unterminated last line) kept
// apart so that an edited line keeps it.
struct Line {
  std::string body;
  std::string end;
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view whole = text.substr(0, newline == std::string_view::npos ? text.size() : newline + 1);
    text.remove_prefix(whole.size());
    std::size_t endLength = 0;
    if (!whole.empty() && whole.back() == '\n') {
      endLength = whole.size() >= 2 && whole[whole.size() - 2] == '\r' ? 2 : 1;
    }
    lines.push_back(
        {std::string(whole.substr(0, whole.size() - endLength)), std::string(whole.substr(whole.size() - endLength))});
  }
  return lines;
}

// What a line is to the INI reader.
struct Parsed {
  enum class Kind { Other, Header, Entry } kind = Kind::Other;
  std::string_view name;   // the header with its brackets, or the key
  std::string_view value;  // entries only
};

Parsed parseLine(std::string_view body) {
  const std::string_view trimmed = trim(body);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
    return {};
  }
  if (trimmed.front() == '[') {
    return {Parsed::Kind::Header, trimmed, {}};
  }
  const auto equals = trimmed.find('=');
  if (equals == std::string_view::npos) {
    return {};
  }
  return {Parsed::Kind::Entry, trim(trimmed.substr(0, equals)), trim(trimmed.substr(equals + 1))};
}

// The entry line with its value replaced: the key, the '=' and the blanks after it stay.
std::string withValue(const std::string& body, std::string_view value) {
  const auto equals = body.find('=');
  const auto valueStart = body.find_first_not_of(" \t", equals + 1);
  return body.substr(0, valueStart == std::string::npos ? body.size() : valueStart) + std::string(value);
}

// New lines end as the text's lines already do.
std::string lineEndOf(std::string_view text) {
  return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

}  // namespace

IniValues iniSectionValues(std::string_view text, std::string_view section) {
  IniValues values;
  bool inSection = false;
  for (const Line& line : splitLines(text)) {
    const Parsed parsed = parseLine(line.body);
    if (parsed.kind == Parsed::Kind::Header) {
      inSection = parsed.name == section;
    } else if (parsed.kind == Parsed::Kind::Entry && inSection) {
      values[std::string(parsed.name)] = std::string(parsed.value);
    }
  }
  return values;
}

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  std::vector<Line> lines = splitLines(text);
  const std::string lineEnd = lineEndOf(text);
  bool inSection = false;
  bool defined = false;
  std::optional<std::size_t> insertAfter;  // the last key of the section's first appearance
  bool inFirstAppearance = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Parsed parsed = parseLine(lines[i].body);
    if (parsed.kind == Parsed::Kind::Header) {
      inSection = parsed.name == section;
      inFirstAppearance = inSection && !insertAfter;
      if (inFirstAppearance) {
        insertAfter = i;
      }
    } else if (parsed.kind == Parsed::Kind::Entry && inSection) {
      if (inFirstAppearance) {
        insertAfter = i;
      }
      if (parsed.name == key) {
        lines[i].body = withValue(lines[i].body, value);
        defined = true;
      }
    }
  }

  if (!defined) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (insertAfter) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAfter) + 1, Line{entry, lineEnd});
      if (lines[*insertAfter].end.empty()) {
        lines[*insertAfter].end = lineEnd;
      }
    } else {
      if (!lines.empty()) {
        if (lines.back().end.empty()) {
          lines.back().end = lineEnd;
        }
        // A blank line between the text's last section and ours, as people set sections apart.
        if (!trim(lines.back().body).empty()) {
          lines.push_back({"", lineEnd});
        }
      }
      lines.push_back({std::string(section), lineEnd});
      lines.push_back({entry, lineEnd});
    }
  }

  std::string result;
  result.reserve(text.size() + key.size() + value.size() + 16);
  for (const Line& line : lines) {
    result += line.body;
    result += line.end;
  }
  return result;
}

}  // namespace quelin
