#pragma once
// The layers of a board, top layer first: row r, entry t is the colour of tube t at that
// layer. A BoardRows is either absent (the record's default, like a null list) or a list of
// rows, possibly empty. The numbers live in one flat, immutable buffer that the rows of a whole
// table share, so copying a record is cheap and reading a row is a span, not a vector.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Vesmora {

// The shared buffer behind BoardRows: every row's entries back to back, and where each row
// starts (rowStart has one more element than there are rows).
struct RowsStorage {
  std::vector<int> values;
  std::vector<uint32_t> rowStart{0};

  size_t RowCount() const { return rowStart.size() - 1; }
  // Appends a row from the values added since the last call.
  void EndRow() { rowStart.push_back(static_cast<uint32_t>(values.size())); }
};

class BoardRows final {
 public:
  using Row = std::span<const int>;

  // Absent.
  BoardRows() = default;
  // Present, with these rows (an empty list gives present-but-empty rows).
  BoardRows(const std::vector<std::vector<int>>& rows);  // NOLINT: implicit on purpose
  BoardRows(const std::optional<std::vector<std::vector<int>>>& rows);  // NOLINT
  // Rows [firstRow, firstRow + rowCount) of a shared buffer.
  BoardRows(std::shared_ptr<const RowsStorage> storage, size_t firstRow, size_t rowCount);

  bool has_value() const { return storage_ != nullptr; }
  // Zero when absent or empty.
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // i < size().
  Row operator[](size_t i) const;
  // Number of entries in the longest row.
  size_t MaxRowLength() const;

  class Iterator {
   public:
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const BoardRows* rows, size_t i) : rows_(rows), i_(i) {}
    Row operator*() const { return (*rows_)[i_]; }
    Iterator& operator++() { ++i_; return *this; }
    Iterator operator++(int) { Iterator old = *this; ++i_; return old; }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const BoardRows* rows_ = nullptr;
    size_t i_ = 0;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count_); }

  // Nothing when absent.
  std::optional<std::vector<std::vector<int>>> ToVectors() const;

  // Same presence and same numbers, wherever they are stored.
  friend bool operator==(const BoardRows& a, const BoardRows& b);
  // Absent rows equal no list.
  friend bool operator==(const BoardRows& a, const std::vector<std::vector<int>>& b);

 private:
  std::shared_ptr<const RowsStorage> storage_;
  size_t first_ = 0;
  size_t count_ = 0;
};

}  // namespace Vesmora
