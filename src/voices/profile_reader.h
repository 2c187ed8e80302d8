#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelin {

// Reads values by section and key from the text of an initialization file, as voice and
// configuration files are read:
// - lines end in CR LF, LF or CR; blanks around a line are ignored;
// - a line starting with ";" is a comment;
// - "[name]" starts a section; section and key names match without regard to ASCII case;
// - "key=value": the key is the text before the first "=", the value the text after it, both
//   without surrounding blanks; lines without "=" and keys before the first section are ignored;
// - when a section or key appears more than once, the first one counts.
// The text is kept as the bytes it was (Windows-1252).
class ProfileReader {
 public:
  explicit ProfileReader(std::string_view text);

  // The value of `key` in `section`, or nothing when either is absent.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // The value cut to its first `maxLength` characters; `fallback` when the key is absent.
  std::string readString(std::string_view section, std::string_view key, std::string_view fallback,
                         std::size_t maxLength) const;

  // The signed decimal number at the start of the value (a sign, then digits up to the first
  // other character, so a comment after the number is ignored; no digits read as 0; wraps modulo
  // 2^32). `fallback` when the key is absent or its value is empty.
  std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  const Section* findSection(std::string_view name) const;

  std::vector<Section> sections_;
};

}  // namespace quelin
