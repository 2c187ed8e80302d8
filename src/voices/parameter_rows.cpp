/*
 * Turns descriptors and values into parameter list rows, and cuts rows apart again for writing.
 * parameterRow joins a descriptor lookup, the row text, the byte address and the range;
 * refreshedRowText and splitRow both cut at the first "=".
 */
#include "voices/parameter_rows.h"

namespace quelin {

namespace {

constexpr std::size_t kValuePartLength = 12;

bool isBlank(char c) {
  // Every byte up to 32 counts as blank, so control characters are trimmed too; the unsigned cast
  // keeps bytes from 128 up.
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string valueText(std::int32_t value) {
  return std::to_string(value);
}

std::optional<std::string> parameterRowText(const ParameterDescriptor& descriptor, std::int32_t value) {
  if (!descriptor.shown()) {
    return std::nullopt;
  }
  if (descriptor.spacer()) {
    return std::string();
  }
  return std::string(descriptor.name) + "\t= " + valueText(value);
}

std::optional<ParameterRow> parameterRow(int table, int param, std::int32_t value, int tableCount) {
  const ParameterDescriptor& descriptor = parameterDescriptor(table, param);
  std::optional<std::string> text = parameterRowText(descriptor, value);
  if (!text) {
    return std::nullopt;
  }
  return ParameterRow{std::move(*text), parameterAddress(param), descriptor.min, rowMaximum(descriptor, tableCount)};
}

std::string refreshedRowText(std::string_view row, std::int32_t value) {
  // A row without "=" gives npos from find, and substr then keeps the whole row.
  return std::string(row.substr(0, row.find('='))) + "= " + valueText(value);
}

std::optional<RowParts> splitRow(std::string_view row) {
  const std::size_t equals = row.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    return std::nullopt;
  }
  // substr clamps the 12 to what remains, so "Gain\t= 128" gives name "Gain\t" and value " 128",
  // still untrimmed.
  return RowParts{std::string(row.substr(0, equals)), std::string(row.substr(equals + 1, kValuePartLength))};
}

std::string trimmedBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) {
    ++first;
  }
  while (last > first && isBlank(text[last - 1])) {
    --last;
  }
  return std::string(text.substr(first, last - first));
}

}  // namespace quelin
