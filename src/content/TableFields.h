/*
 * Describes each record type as an array of keys paired with member pointers, so one generic
 * reader can fill any of them: MatchField finds the entry for a key, and its kind says which
 * member pointer to write through. ScanJsonInt reads integers on a fast path and hands fractions,
 * exponents and overlong numbers to ScanRealJsonInt. Both scanners move the position and write the
 * result only on success.
 */
#pragma once
// What the table readers share: each record type's fields by key, and the integer scan used
// for rows. Internal to the content tables.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "content/CollectionData.h"
#include "platform/RealText.h"
#include "content/CustomActivityReward.h"
#include "content/CustomChallengeReward.h"
#include "content/DailyLevelData.h"
#include "content/LevelData.h"

namespace Vesmora::TableText {

// The kind selects the one member pointer of a Field that is set; the other two are null and must
// not be used.
enum class FieldKind { Int, Text, Rows };

// One settable field of record type R, found by its key.
template <class R>
struct Field {
  // A view, not a copy: the name must outlive the field, as the string literals below do.
  std::string_view name;
  FieldKind kind;
  int R::*intMember = nullptr;
  std::optional<std::string> R::*textMember = nullptr;
  BoardRows R::*rowsMember = nullptr;
};

template <class R>
constexpr Field<R> IntField(std::string_view name, int R::*member) {
  return {name, FieldKind::Int, member, nullptr, nullptr};
}
template <class R>
constexpr Field<R> TextField(std::string_view name, std::optional<std::string> R::*member) {
  return {name, FieldKind::Text, nullptr, member, nullptr};
}
template <class R>
constexpr Field<R> RowsField(std::string_view name, BoardRows R::*member) {
  return {name, FieldKind::Rows, nullptr, nullptr, member};
}

// A new field must be added here to be read from a table, and the array size raised with it.
inline const std::array<Field<LevelData>, 6> kLevelFields{
    IntField("Id", &LevelData::Id),          IntField("BottleCount", &LevelData::BottleCount),
    IntField("BottleHeight", &LevelData::BottleHeight),
    IntField("LevelType", &LevelData::LevelType),
    RowsField("Rows", &LevelData::Rows),     IntField("StepLimit", &LevelData::StepLimit)};
inline const std::array<Field<DailyLevelData>, 3> kDailyFields{
    IntField("Id", &DailyLevelData::Id), IntField("LevelType", &DailyLevelData::LevelType),
    RowsField("Rows", &DailyLevelData::Rows)};
inline const std::array<Field<CollectionData>, 3> kCollectionFields{
    IntField("Id", &CollectionData::Id), IntField("UnlockLevel", &CollectionData::UnlockLevel),
    IntField("UnlockCoin", &CollectionData::UnlockCoin)};
template <class R>
inline const std::array<Field<R>, 3> kRewardFields{IntField("Id", &R::Id), IntField("Num", &R::Num),
                                            TextField("Rewards", &R::Rewards)};

// Folds ASCII letters only and ignores the locale; other bytes must match exactly.
inline char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// Two passes, so an exact match wins over one that differs in case wherever it stands in the
// array. The key "id" fails the first pass and finds "Id" in the second; an unknown key gives
// null.
template <class R, size_t N>
const Field<R>* MatchField(const std::array<Field<R>, N>& fields, std::string_view key) {
  for (const Field<R>& field : fields) {
    // Sizes are compared first because std::equal takes its length from the key and would
    // otherwise read past a shorter field name.
    if (field.name.size() == key.size() &&
        std::equal(key.begin(), key.end(), field.name.begin())) {
      return &field;
    }
  }
  for (const Field<R>& field : fields) {
    if (EqualsIgnoreCase(field.name, key)) return &field;
  }
  return nullptr;
}

// The rare form with a fraction or an exponent, or too many digits.
inline bool ScanRealJsonInt(const char*& at, const char* end, int& out) {
  // Works on a copy, so at still marks the start of the number for ReadReal and stays put on
  // failure.
  const char* p = at;
  auto digits = [&] {
    const char* start = p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    return p > start;
  };
  if (p < end && *p == '-') ++p;
  // As JSON requires, a leading zero is the entire whole part; further digits are not taken with
  // it.
  if (p < end && *p == '0') {
    ++p;
  } else if (!digits()) {
    return false;
  }
  if (p < end && *p == '.') {
    ++p;
    if (!digits()) return false;
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (!digits()) return false;
  }
  double real = 0;
  if (!ReadReal(at, p, real)) return false;
  // The negated form also rejects NaN, and the range is tested before the cast because converting
  // an out-of-range double to int is undefined. 1.5e1 passes as 15, while 1.5 fails the floor
  // test.
  if (!(real >= std::numeric_limits<int32_t>::min() &&
        real <= std::numeric_limits<int32_t>::max()) ||
      std::floor(real) != real) {
    return false;
  }
  out = static_cast<int>(real);
  at = p;
  return true;
}

// A JSON number at `at` that is a 32-bit integer (4.0 counts); moves `at` past it.
inline bool ScanJsonInt(const char*& at, const char* end, int& out) {
  const char* p = at;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  if (p == end || *p < '0' || *p > '9') return false;
  int64_t magnitude = 0;
  if (*p == '0') {
    ++p;
  } else {
    // The cap stops the loop once the value exceeds 2^32, so the sum stays far below the int64_t
    // limit. With 99999999999 it stops after ten digits, and the digit left over sends the text to
    // the slower scan, which finds it out of range.
    while (p < end && *p >= '0' && *p <= '9' && magnitude <= (int64_t{1} << 32)) {
      magnitude = magnitude * 10 + (*p++ - '0');
    }
  }
  const bool plain = p == end || (*p != '.' && *p != 'e' && *p != 'E' && (*p < '0' || *p > '9'));
  if (plain) {
    // The sign is applied in 64 bits, so -2147483648 is accepted although its magnitude does not
    // fit an int.
    const int64_t whole = negative ? -magnitude : magnitude;
    if (whole < std::numeric_limits<int32_t>::min() ||
        whole > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    out = static_cast<int>(whole);
    at = p;
    return true;
  }
  // Starts again from at, since the digits read so far are only part of the number.
  return ScanRealJsonInt(at, end, out);
}

}  // namespace Vesmora::TableText
