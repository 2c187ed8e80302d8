/*
 * Parses initialization-file text once, in the constructor, into an ordered list of sections with
 * their key/value entries, and answers every lookup from that list. Lookups search from the front
 * with ASCII case-insensitive matching, so the first section or key of a name wins over later
 * duplicates. readString and readInt build on value, adding a length cut or a number reading, each
 * with a fallback.
 */
#include "voices/profile_reader.h"

#include <algorithm>
#include <cctype>

#include "model/number_text.h"

namespace quelin {

namespace {

bool isBlank(char c) {
  // In the default "C" locale std::isspace accepts space, tab, CR, LF, vertical tab and form feed.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool sameName(std::string_view a, std::string_view b) {
  // The four-iterator std::equal is false when the lengths differ, so a name never matches a mere
  // prefix of itself.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The text's lines, each without its line end.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // A CR LF pair yields an empty line between CR and LF, which the constructor skips as empty.
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) {
      break;
    }
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

ProfileReader::ProfileReader(std::string_view text) {
  for (const std::string_view raw : linesOf(text)) {
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == ';') {
      continue;
    }
    if (line.front() == '[') {
      // The name runs to the "]", or to the end of a line that lacks it.
      const std::string_view inside = line.substr(1);
      sections_.push_back({std::string(trimmed(inside.substr(0, inside.find(']')))), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || sections_.empty()) {
      continue;
    }
    // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c".
    sections_.back().entries.push_back(
        {std::string(trimmed(line.substr(0, equals))), std::string(trimmed(line.substr(equals + 1)))});
  }
}

const ProfileReader::Section* ProfileReader::findSection(std::string_view name) const {
  const auto found =
      std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return sameName(s.name, name); });
  return found == sections_.end() ? nullptr : &*found;
}

std::optional<std::string> ProfileReader::value(std::string_view section, std::string_view key) const {
  const Section* found = findSection(section);
  if (found == nullptr) {
    return std::nullopt;
  }
  const auto entry =
      std::find_if(found->entries.begin(), found->entries.end(), [&](const Entry& e) { return sameName(e.key, key); });
  if (entry == found->entries.end()) {
    return std::nullopt;
  }
  return entry->value;
}

std::string ProfileReader::readString(std::string_view section, std::string_view key, std::string_view fallback,
                                      std::size_t maxLength) const {
  const std::optional<std::string> text = value(section, key);
  // The fallback is cut the same way as a found value; with maxLength 32 both keep at most 32
  // bytes.
  return std::string(text ? std::string_view(*text) : fallback).substr(0, maxLength);
}

std::int32_t ProfileReader::readInt(std::string_view section, std::string_view key, std::int32_t fallback) const {
  const std::optional<std::string> text = value(section, key);
  // A present but empty value such as "Param3=" also gives the fallback instead of being read as a
  // number.
  if (!text || text->empty()) {
    return fallback;
  }
  return leadingInteger(*text);
}

}  // namespace quelin
