/*
 * Reads and writes the one-line text of a board. The parser scans once, cutting an item at each
 * comma, semicolon and at the end of the text; it gathers the numbers in one buffer and stops at
 * the first bad item. FormatCompactRows writes plain numbers, so signs such as "+", spaces and
 * skipped items do not survive a round trip.
 */
#include "content/CompactRows.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace Vesmora {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

enum class ItemProblem { None, NotInteger, OutOfRange };

// Trims white space, takes one optional sign and reads the digits; out is written only on success.
// Spaces alone or a lone sign are not an integer, whereas a wholly empty item is skipped by the
// parser before it gets here.
ItemProblem ParseItem(std::string_view item, int& out) {
  size_t b = 0;
  size_t e = item.size();
  while (b < e && IsSpace(item[b])) ++b;
  while (e > b && IsSpace(item[e - 1])) --e;
  bool negative = false;
  if (b < e && (item[b] == '+' || item[b] == '-')) {
    negative = item[b] == '-';
    ++b;
  }
  if (b == e) return ItemProblem::NotInteger;
  // The magnitude may reach 2^31 for the negative end of the range.
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
  int64_t magnitude = 0;
  bool tooBig = false;
  for (size_t i = b; i < e; ++i) {
    const char c = item[i];
    if (c < '0' || c > '9') return ItemProblem::NotInteger;
    // Once too big, the number stops growing, so it cannot overflow 64 bits. The scan still goes
    // on, so 99999999999x is reported as not an integer rather than out of range.
    if (!tooBig) {
      magnitude = magnitude * 10 + (c - '0');
      tooBig = magnitude > limit;
    }
  }
  if (tooBig) return ItemProblem::OutOfRange;
  out = static_cast<int>(negative ? -magnitude : magnitude);
  return ItemProblem::None;
}

// Keeps the message short and on one line: control and non-ASCII bytes become question marks, and
// at most 40 bytes are shown.
std::string Printable(std::string_view item) {
  constexpr size_t kMax = 40;
  std::string shown;
  for (char c : item.substr(0, kMax)) {
    shown += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) ? '?' : c;
  }
  if (item.size() > kMax) shown += "...";
  return shown;
}

std::string ItemError(std::string_view item, ItemProblem problem, size_t row, size_t position,
                      size_t offset) {
  return "rows text: item \"" + Printable(item) + "\" (row " + std::to_string(row) +
         ", position " + std::to_string(position) + ", byte " + std::to_string(offset) + ") " +
         (problem == ItemProblem::OutOfRange ? "is outside the 32-bit range"
                                             : "is not an integer");
}

}  // namespace

Expected<BoardRows> ParseCompactRows(std::string_view text) {
  auto storage = std::make_shared<RowsStorage>();
  size_t row = 0;
  size_t position = 0;
  size_t itemStart = 0;
  // The index runs one past the last character, so the end of the text closes the last item and
  // its row like a separator would.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    if (!atEnd && text[i] != ',' && text[i] != ';') continue;
    const std::string_view item = text.substr(itemStart, i - itemStart);
    if (!item.empty()) {
      int value = 0;
      const ItemProblem problem = ParseItem(item, value);
      if (problem != ItemProblem::None) {
        return Expected<BoardRows>::Failure(ItemError(item, problem, row, position, itemStart));
      }
      storage->values.push_back(value);
    }
    // Skipped items count as well: in "3,,x" the bad item is at position 2, byte 3.
    ++position;
    itemStart = i + 1;
    if (atEnd || text[i] == ';') {
      storage->EndRow();
      ++row;
      position = 0;
    }
  }
  // Read before the move below, which may leave storage null by the time the other arguments are
  // evaluated.
  const size_t count = storage->RowCount();
  return BoardRows(std::move(storage), 0, count);
}

std::string FormatCompactRows(const BoardRows& rows) {
  std::string text;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) text += ';';
    const BoardRows::Row row = rows[r];
    for (size_t t = 0; t < row.size(); ++t) {
      if (t > 0) text += ',';
      text += std::to_string(row[t]);
    }
  }
  return text;
}

}  // namespace Vesmora
