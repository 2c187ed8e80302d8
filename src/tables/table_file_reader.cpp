#include "tables/table_file_reader.h"

#include <algorithm>
#include <cstdint>

namespace quelin {

namespace {

// The reader runs once more after the last byte with this character, so that a number at the
// very end of the file is still stored.
constexpr char kVirtualLastCharacter = ',';

// A digit run stops growing here: a run longer than nine digits would overflow a 32-bit value,
// and whatever it is, it lies far beyond the limits it is cut to.
constexpr std::int32_t kLargestDigitRunValue = 999'999'999;

// afterNumber counts separators since the last digit: 0 inside a digit run, 1 at the first
// separator after one (where the number is stored), 2 from then on, and also before any number.
constexpr int kInDigitRun = 0;
constexpr int kFirstSeparator = 1;
constexpr int kNoNumberPending = 2;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
  return c == ' ' || c == ',' || c == ';' || c == '\t' || c == '\n' || c == '\r' || c == '-';
}

class TableTextScanner {
 public:
  explicit TableTextScanner(const TableValues& before) { result_.values = before; }

  void scan(char c, bool virtualLast) {
    if (c == '/' || c == ';') {
      inComment_ = true;
    }
    if (c == '\r' || c == '\n' || virtualLast) {
      inComment_ = false;
    }
    if (inComment_) {
      return;
    }
    if (isDigit(c)) {
      afterNumber_ = kInDigitRun;
      const std::int64_t grown = std::int64_t{value_} * 10 + (c - '0');
      value_ = static_cast<std::int32_t>(std::min<std::int64_t>(grown, kLargestDigitRunValue));
      return;
    }
    if (!isSeparator(c)) {
      result_.extraSymbols = true;  // skipped; a number around it goes on
      return;
    }
    // Set before the number is stored, so that a "-" right after a digit negates that number.
    if (c == '-') {
      negative_ = true;
    }
    afterNumber_ = std::min(afterNumber_ + 1, kNoNumberPending);
    if (afterNumber_ != kFirstSeparator) {
      return;
    }
    store(negative_ ? -value_ : value_);
    value_ = 0;
    if (c != '-') {
      negative_ = false;
    }
  }

  TableText result() const { return result_; }

 private:
  void store(std::int32_t value) {
    // A table holds 4096 values; numbers after the 4096th are ignored.
    if (result_.numbersStored >= kTableSize) {
      return;
    }
    result_.values[result_.numbersStored++] =
        static_cast<std::int16_t>(std::clamp<std::int32_t>(value, kTableMinValue, kTableMaxValue));
  }

  TableText result_;
  bool inComment_ = false;
  bool negative_ = false;
  std::int32_t value_ = 0;
  int afterNumber_ = kNoNumberPending;
};

}  // namespace

TableText readTableText(std::string_view text, const TableValues& before) {
  TableTextScanner scanner(before);
  for (char c : text) {
    scanner.scan(c, false);
  }
  scanner.scan(kVirtualLastCharacter, true);
  return scanner.result();
}

}  // namespace quelin
