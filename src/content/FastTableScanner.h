#pragma once
// A quick first reading of a table text for the shape the shipped tables have: plain integer
// fields, rows of plain integers, texts without escapes, no unknown keys. It accepts only text
// that is valid JSON and reads it exactly as the general simdjson reader would; anything else
// (an escape, a fraction, an unknown key, a syntax error) makes it decline, and the general
// reader then reads the text and reports any error. Internal to the content tables.

#include <memory>
#include <string_view>
#include <vector>

#include "content/TableFields.h"

namespace Vesmora::TableText {

template <class R, size_t N>
class FastTableScanner final {
 public:
  // The text's terminating NUL serves as a sentinel: it matches nothing the scanner expects,
  // so reads stop at the end without a bounds check (an embedded NUL just makes it decline).
  FastTableScanner(const std::string& text, const std::array<Field<R>, N>& fields)
      : at_(text.c_str()), end_(text.c_str() + text.size()), fields_(fields) {}

  // False when the text is not of the plain shape; `records` is then to be discarded.
  bool Read(std::vector<R>& records) {
    SkipSpace();
    if (Literal("null")) return AtEnd();
    if (!Take('[')) return false;
    SkipSpace();
    if (!Take(']')) {
      do {
        SkipSpace();
        R& record = records.emplace_back();
        if (!ReadRecord(record)) return false;
        SkipSpace();
      } while (Take(','));
      if (!Take(']')) return false;
    }
    return AtEnd();
  }

  // Records from the start until `enough(records)` answers true after one (or the array
  // ends), leaving the rest of the text unread; false when the part read is not of the plain
  // shape.
  template <class Enough>
  bool ReadUntil(std::vector<R>& records, Enough enough) {
    SkipSpace();
    if (Literal("null")) return AtEnd();
    if (!Take('[')) return false;
    SkipSpace();
    if (Take(']')) return AtEnd();
    do {
      SkipSpace();
      R& record = records.emplace_back();
      if (!ReadRecord(record)) return false;
      if (enough(records)) return true;
      SkipSpace();
    } while (Take(','));
    return Take(']') && AtEnd();
  }

 private:
  bool ReadRecord(R& record) {
    if (!Take('{')) return false;
    SkipSpace();
    if (Take('}')) return true;
    do {
      SkipSpace();
      std::string_view key;
      if (!PlainString(key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      const Field<R>* field = MatchField(fields_, key);
      if (field == nullptr || !ReadValue(*field, record)) return false;
      SkipSpace();
    } while (Take(','));
    return Take('}');
  }

  bool ReadValue(const Field<R>& field, R& record) {
    switch (field.kind) {
      case FieldKind::Int:
        return PlainInt(record.*field.intMember);
      case FieldKind::Text: {
        if (Literal("null")) {
          (record.*field.textMember).reset();
          return true;
        }
        std::string_view text;
        if (!PlainString(text)) return false;
        record.*field.textMember = std::string(text);
        return true;
      }
      case FieldKind::Rows:
        return ReadRows(record.*field.rowsMember);
    }
    return false;
  }

  bool ReadRows(BoardRows& out) {
    if (Literal("null")) {
      out = BoardRows();
      return true;
    }
    if (!Take('[')) return false;
    const size_t firstRow = storage_->RowCount();
    size_t count = 0;
    SkipSpace();
    if (!Take(']')) {
      do {
        SkipSpace();
        if (!Take('[')) return false;
        SkipSpace();
        if (!Take(']')) {
          do {
            SkipSpace();
            int colour = 0;
            if (!PlainInt(colour)) return false;
            storage_->values.push_back(colour);
            SkipSpace();
          } while (Take(','));
          if (!Take(']')) return false;
        }
        storage_->EndRow();
        ++count;
        SkipSpace();
      } while (Take(','));
      if (!Take(']')) return false;
    }
    out = BoardRows(storage_, firstRow, count);
    return true;
  }

  static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

  // An integer without fraction or exponent, in 32-bit range.
  bool PlainInt(int& out) {
    const char* p = at_;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (!IsDigit(*p)) return false;
    int64_t magnitude = 0;
    if (*p == '0') {
      ++p;
    } else {
      // Ten digits at most (more are out of range anyway), so the sum cannot overflow.
      for (const char* first = p; IsDigit(*p) && p - first < 10; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
      }
    }
    if (IsDigit(*p) || *p == '.' || *p == 'e' || *p == 'E') return false;
    const int64_t whole = negative ? -magnitude : magnitude;
    if (whole < std::numeric_limits<int32_t>::min() ||
        whole > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    out = static_cast<int>(whole);
    at_ = p;
    return true;
  }

  // A string of printable ASCII without escapes.
  bool PlainString(std::string_view& out) {
    if (!Take('"')) return false;
    const char* start = at_;
    while (*at_ != '"') {
      const auto c = static_cast<unsigned char>(*at_);
      if (c < 0x20 || c >= 0x7f || c == '\\') return false;  // the sentinel stops here too
      ++at_;
    }
    out = std::string_view(start, static_cast<size_t>(at_ - start));
    ++at_;
    return true;
  }

  // Only ever "null": compared a byte at a time, so the sentinel stops it at the end.
  bool Literal(const char (&word)[5]) {
    for (int i = 0; i < 4; ++i) {
      if (at_[i] != word[i]) return false;
    }
    at_ += 4;
    return true;
  }
  bool Take(char c) {
    if (*at_ == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void SkipSpace() {
    while (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r') ++at_;
  }
  bool AtEnd() {
    SkipSpace();
    return at_ == end_;
  }

 public:
  const std::shared_ptr<RowsStorage>& Storage() const { return storage_; }

 private:
  const char* at_;
  const char* end_;
  const std::array<Field<R>, N>& fields_;
  std::shared_ptr<RowsStorage> storage_ = std::make_shared<RowsStorage>();
};

}  // namespace Vesmora::TableText
