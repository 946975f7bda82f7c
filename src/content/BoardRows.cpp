/*
 * Keeps rows in one flat buffer and reads them through the table of row starts. Nested vectors are
 * packed into a new buffer, while the storage constructor takes a window onto an existing one.
 * Presence is the storage pointer itself, so absent and empty rows stay distinct in comparisons
 * and in ToVectors.
 */
#include "content/BoardRows.h"

#include <algorithm>

namespace Vesmora {

namespace {
std::shared_ptr<const RowsStorage> StoreRows(const std::vector<std::vector<int>>& rows) {
  auto storage = std::make_shared<RowsStorage>();
  for (const auto& row : rows) {
    storage->values.insert(storage->values.end(), row.begin(), row.end());
    // Runs for an empty row too, which then has equal start and end: {7,8},{},{9} gives the starts
    // 0, 2, 2, 3.
    storage->EndRow();
  }
  return storage;
}
}  // namespace

BoardRows::BoardRows(const std::vector<std::vector<int>>& rows)
    : storage_(StoreRows(rows)), first_(0), count_(rows.size()) {}

BoardRows::BoardRows(const std::optional<std::vector<std::vector<int>>>& rows) {
  if (rows) *this = BoardRows(*rows);
}

// The window is not checked against the storage; the caller must keep it within RowCount.
BoardRows::BoardRows(std::shared_ptr<const RowsStorage> storage, size_t firstRow, size_t rowCount)
    : storage_(std::move(storage)), first_(firstRow), count_(rowCount) {}

BoardRows::Row BoardRows::operator[](size_t i) const {
  // The extra last start gives the final row its end. With starts 0, 2, 2, 3 and first_ at 1, row
  // 1 runs from entry 2 up to, not including, 3.
  const size_t begin = storage_->rowStart[first_ + i];
  const size_t end = storage_->rowStart[first_ + i + 1];
  return Row(storage_->values.data() + begin, end - begin);
}

size_t BoardRows::MaxRowLength() const {
  size_t longest = 0;
  for (Row row : *this) longest = std::max(longest, row.size());
  return longest;
}

std::optional<std::vector<std::vector<int>>> BoardRows::ToVectors() const {
  if (!has_value()) return std::nullopt;
  std::vector<std::vector<int>> rows;
  rows.reserve(count_);
  for (Row row : *this) rows.emplace_back(row.begin(), row.end());
  return rows;
}

bool operator==(const BoardRows& a, const BoardRows& b) {
  // Absent and empty rows both have size 0, so presence needs its own test.
  if (a.has_value() != b.has_value() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!std::equal(a[i].begin(), a[i].end(), b[i].begin(), b[i].end())) return false;
  }
  return true;
}

bool operator==(const BoardRows& a, const std::vector<std::vector<int>>& b) {
  if (!a.has_value() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!std::equal(a[i].begin(), a[i].end(), b[i].begin(), b[i].end())) return false;
  }
  return true;
}

}  // namespace Vesmora
