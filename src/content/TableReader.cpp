/*
 * Turns the JSON text of a content table into a vector of records, matching each key against the
 * field table for that record type. A read tries FastTableScanner first, when it is enabled, and
 * if that gives up the same text is read again from its start with simdjson, which is the pass
 * that words the error messages. Helpers of the simdjson pass return false after leaving a message
 * in error_, and Read turns that into a failed Expected. A TextReading lasts for one text, while
 * the parser lives in Impl and is used again for the next. Reading only the first levels relies on
 * the fast scanner alone and gives nothing when it does not succeed.
 */
#include "content/TableReader.h"

#include <simdjson.h>

#include "content/FastTableScanner.h"
#include "content/TableFields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace Vesmora {

namespace od = simdjson::ondemand;

namespace {

using namespace TableText;

std::string Printable(std::string_view text) {
  constexpr size_t kMax = 24;
  std::string shown;
  for (char c : text.substr(0, kMax)) {
    const auto u = static_cast<unsigned char>(c);
    shown += (u < 0x20 || u >= 0x7f) ? '?' : c;
  }
  if (text.size() > kMax) shown += "...";
  return shown;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Compares the whole trimmed text: for " null\n" first is 1 and last is 4, so four characters are
// compared, and "nullx" does not match. A blank text has no first character and gives false.
bool IsNullText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n");
  return first != std::string::npos && text.compare(first, last + 1 - first, "null") == 0;
}

// No table nests this deep; an unknown value that does is refused rather than recursed into.
constexpr int kMaxSkipDepth = 64;

// Where in the records a problem was found, for the message.
struct Place {
  size_t record = 0;
  // Empty until a key has been read, and messages then name the record alone. The view points into
  // the parser's string buffer, so it must not outlive the current document.
  std::string_view key;
};

// One pass over one text.
class TextReading final {
 public:
  // The text is held by reference and is not const, because ReadAll enlarges its buffer. One
  // storage serves all the boards read from this text by ReadRows.
  TextReading(od::parser& parser, std::string& text)
      : parser_(parser), text_(text), storage_(std::make_shared<RowsStorage>()) {}

  template <class R, size_t N>
  Expected<std::vector<R>> Read(const std::array<Field<R>, N>& fields, bool fastPath) {
    // Blank text is a failure, whereas the text null below is a success with no records.
    if (IsBlank(text_)) return Expected<std::vector<R>>::Failure("the text is empty");
    std::vector<R> records;
    // simdjson 3.0 refuses a root null followed by white space, so the text null is told here.
    if (IsNullText(text_)) return records;
    if (fastPath) {
      // A refusal here is not reported as an error: ReadAll decides whether the text is really
      // wrong.
      if (FastTableScanner<R, N>(text_, fields).Read(records)) return records;
      // The scanner may have added records before it gave up. ReadAll appends and numbers records
      // by the vector's size, so leftovers would be duplicated and would shift the numbers in
      // messages.
      records.clear();
    }
    if (!ReadAll(fields, records)) return Expected<std::vector<R>>::Failure(error_);
    return records;
  }

 private:
  template <class R, size_t N>
  bool ReadAll(const std::array<Field<R>, N>& fields, std::vector<R>& records) {
    const size_t length = text_.size();
    // The parser reads a little past the end: make that room in the string's own buffer.
    text_.resize(length + simdjson::SIMDJSON_PADDING, ' ');
    // Shrinking a string keeps its capacity, so the padding stays allocated while size() is again
    // the true length that the offset checks rely on.
    text_.resize(length);
    auto iterated = parser_.iterate(text_.data(), length, text_.capacity());
    // doc_ is still null at this point, so the message says that the byte position is unknown.
    if (iterated.error()) return Syntax(iterated.error(), nullptr);
    od::document doc = std::move(iterated.value_unsafe());
    // The document is local to this function, so doc_ may be followed only by helpers called
    // before it returns.
    doc_ = &doc;
    od::json_type type{};
    if (auto e = doc.type().get(type)) return Syntax(e, nullptr);
    if (type == od::json_type::null) {
      bool isNull = false;
      // If simdjson answers "not null" without an error, e is SUCCESS, and Syntax then adds no
      // simdjson text to the message.
      if (auto e = doc.is_null().get(isNull); e || !isNull) return Syntax(e, nullptr);
      return AtEnd();
    }
    if (type != od::json_type::array) {
      return Fail("the text is not an array of records (it starts with \"" +
                  Printable(std::string_view(text_).substr(FirstNonBlank())) + "\")");
    }
    od::array array;
    if (auto e = doc.get_array().get(array)) return Syntax(e, nullptr);
    for (auto element : array) {
      od::value value;
      if (auto e = element.get(value)) return Syntax(e, nullptr);
      R record;
      // The size before the push is the zero-based number of the record being read.
      if (!ReadRecord(fields, value, record, records.size())) return false;
      records.push_back(std::move(record));
    }
    return AtEnd();
  }

  // Takes the members in the order of the text. A key that is absent leaves the record's initial
  // value, and a repeated key is assigned again, so its last value stays.
  template <class R, size_t N>
  bool ReadRecord(const std::array<Field<R>, N>& fields, od::value& value, R& record,
                  size_t index) {
    Place place{index, {}};
    od::object object;
    if (value.get_object().get(object)) return Bad(value, place, "expected a record object");
    for (auto member : object) {
      od::field field;
      if (auto e = std::move(member).get(field)) return Syntax(e, &place);
      if (auto e = field.unescaped_key().get(place.key)) return Syntax(e, &place);
      od::value fieldValue = field.value();
      const Field<R>* match = MatchField(fields, place.key);
      // Unknown keys are allowed, but their values must still be well-formed.
      if (!(match ? Assign(*match, fieldValue, record, place) : Skip(fieldValue, place))) {
        return false;
      }
    }
    return true;
  }

  // The kind tells which of the field's member pointers is to be used.
  template <class R>
  bool Assign(const Field<R>& field, od::value& value, R& record, const Place& place) {
    switch (field.kind) {
      case FieldKind::Int:
        if (const IntRead read = ReadInt(value, record.*field.intMember); read != IntRead::Ok) {
          return BadInt(read, value, place, "expected a 32-bit integer");
        }
        return true;
      case FieldKind::Text:
        return ReadText(value, record.*field.textMember, place);
      case FieldKind::Rows:
        return ReadRows(value, record.*field.rowsMember, place);
    }
    return false;
  }

  // Whether a rejected number was already read past (then the parser points after it).
  enum class IntRead { Ok, Rejected, RejectedAfterReading };

  // Leaves out untouched unless the result is Ok. The simdjson getters return an error code, so a
  // false condition means the value was read.
  static IntRead ReadInt(od::value& value, int& out) {
    int64_t whole = 0;
    if (!value.get_int64().get(whole)) {
      // 2147483648 fits in 64 bits and is read, but it is one above the 32-bit maximum and is
      // rejected.
      if (whole < std::numeric_limits<int32_t>::min() ||
          whole > std::numeric_limits<int32_t>::max()) {
        return IntRead::RejectedAfterReading;
      }
      out = static_cast<int>(whole);
      return IntRead::Ok;
    }
    // 4.0 or 4e0 is still the integer 4.
    double real = 0;
    if (value.get_double().get(real)) return IntRead::Rejected;
    // The range is tested before the cast below, since converting an out-of-range double to int is
    // undefined. 4.5 is in range but differs from its floor, 4, and is rejected.
    if (!(real >= std::numeric_limits<int32_t>::min() &&
          real <= std::numeric_limits<int32_t>::max()) ||
        std::floor(real) != real) {
      return IntRead::RejectedAfterReading;
    }
    out = static_cast<int>(real);
    return IntRead::Ok;
  }

  // After a number has been read the value no longer marks its start, so the position is found by
  // walking back from the parser's next token.
  bool BadInt(IntRead read, od::value& value, const Place& place, const std::string& what) {
    if (read == IntRead::Rejected) return Bad(value, place, what);
    return Fail(PlaceText(place) + ": " + what + ByteAt(NumberBefore(DocumentOffset())));
  }

  // The start of the number that ends just before the token at `next`.
  std::optional<size_t> NumberBefore(std::optional<size_t> next) const {
    if (!next) return std::nullopt;
    size_t at = *next;
    // In {"Id":4.5} the next token is the brace at byte 9. There is no space or comma to step
    // over, and the second loop walks back over 4.5 to byte 6, stopping at the colon.
    while (at > 0 && std::string_view(" \t\r\n,").find(text_[at - 1]) != std::string_view::npos) {
      --at;
    }
    while (at > 0 && std::string_view("0123456789+-.eE").find(text_[at - 1]) != std::string_view::npos) {
      --at;
    }
    return at;
  }

  // Null clears the optional while "" stores an empty string, so the two stay distinct.
  bool ReadText(od::value& value, std::optional<std::string>& out, const Place& place) {
    bool isNull = false;
    if (!value.is_null().get(isNull) && isNull) {
      out.reset();
      return true;
    }
    std::string_view text;
    if (value.get_string().get(text)) return Bad(value, place, "expected a string or null");
    // Copied because the view lies in the parser's buffer, which the next document reuses.
    out = std::string(text);
    return true;
  }

  bool ReadRows(od::value& value, BoardRows& out, const Place& place) {
    bool isNull = false;
    if (!value.is_null().get(isNull) && isNull) {
      out = BoardRows();
      return true;
    }
    od::array rows;
    if (value.get_array().get(rows)) return Bad(value, place, "expected an array of rows");
    // Rows are the bulk of a table: scan their text directly, straight into the shared buffer.
    std::string_view raw;
    if (auto e = rows.raw_json().get(raw)) return Syntax(e, &place);
    // Rows of earlier boards come first in the storage. With 12 rows there already, a board of 10
    // rows becomes first row 12, count 10.
    const size_t firstRow = storage_->RowCount();
    const char* at = raw.data() + 1;  // past the opening "["
    const char* const end = raw.data() + raw.size();
    // The '\0' given at the end equals none of the expected characters, so a text that runs out
    // lands in an error branch.
    auto peek = [&] { return at < end ? *at : '\0'; };
    auto skipSpace = [&]() __attribute__((always_inline)) {
      while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
    };
    // The raw view lies inside text_, so subtracting its start gives the byte offset in the whole
    // text. This holds only while text_ is not resized.
    auto badAt = [&](const char* where, const std::string& what) {
      return Fail(PlaceText(place) + ": " + what + ByteAt(static_cast<size_t>(where - text_.data())));
    };
    size_t rowIndex = 0;
    auto rowName = [&] { return "row " + std::to_string(rowIndex); };
    skipSpace();
    if (peek() != ']') {
      for (;; ++rowIndex) {
        if (peek() != '[') return badAt(at, rowName() + ": expected an array");
        ++at;
        skipSpace();
        // An empty row skips the entry loop but is still ended below, so it counts as a row.
        if (peek() != ']') {
          for (size_t entry = 0;; ++entry) {
            int colour = 0;
            // Remembers where the entry starts, for the message if the scan fails.
            const char* item = at;
            if (!ScanJsonInt(at, end, colour)) {
              return badAt(item, rowName() + ", entry " + std::to_string(entry) +
                                     ": expected a 32-bit integer");
            }
            storage_->values.push_back(colour);
            skipSpace();
            if (peek() == ']') break;
            if (peek() != ',') return badAt(at, rowName() + ": expected \",\" or \"]\"");
            ++at;
            skipSpace();
          }
        }
        ++at;  // the row's "]"
        storage_->EndRow();
        skipSpace();
        if (peek() == ']') break;
        if (peek() != ',') return badAt(at, "expected \",\" or \"]\" after " + rowName());
        // A comma must be followed by another row: in [[1],] the loop comes round as row 1, finds
        // "]" and reports that an array was expected.
        ++at;
        skipSpace();
      }
      // The break skips the loop's own increment, leaving the last index. For [[1,2],[3]] that is
      // 1, and adding one gives the count, 2.
      ++rowIndex;
    }
    out = BoardRows(storage_, firstRow, rowIndex);
    return true;
  }

  // Reads a value of an unknown key only to make sure it is well-formed JSON. Each level of
  // nesting is a call: beyond kMaxSkipDepth the text is refused before the stack runs out.
  bool Skip(od::value& value, const Place& place, int depth = 1) {
    if (depth > kMaxSkipDepth) {
      return Fail(PlaceText(place) + ": values nested deeper than " + std::to_string(kMaxSkipDepth) +
                  " levels" + ByteAt(DocumentOffset()));
    }
    od::json_type type{};
    if (auto e = value.type().get(type)) return Syntax(e, &place);
    switch (type) {
      case od::json_type::array: {
        od::array array;
        if (auto e = value.get_array().get(array)) return Syntax(e, &place);
        for (auto element : array) {
          od::value inner;
          if (auto e = element.get(inner)) return Syntax(e, &place);
          if (!Skip(inner, place, depth + 1)) return false;
        }
        return true;
      }
      case od::json_type::object: {
        od::object object;
        if (auto e = value.get_object().get(object)) return Syntax(e, &place);
        for (auto member : object) {
          od::field field;
          // Kept apart from place.key, so a message about a nested value still names the record's
          // own key.
          std::string_view key;
          if (auto e = std::move(member).get(field)) return Syntax(e, &place);
          if (auto e = field.unescaped_key().get(key)) return Syntax(e, &place);
          od::value inner = field.value();
          if (!Skip(inner, place, depth + 1)) return false;
        }
        return true;
      }
      case od::json_type::number: {
        // Scalars are fetched though unused, because simdjson's on-demand parser checks a value
        // only when it is read.
        od::number number;
        if (auto e = value.get_number().get(number)) return Syntax(e, &place);
        return true;
      }
      case od::json_type::string: {
        std::string_view text;
        if (auto e = value.get_string().get(text)) return Syntax(e, &place);
        return true;
      }
      case od::json_type::boolean: {
        bool flag = false;
        if (auto e = value.get_bool().get(flag)) return Syntax(e, &place);
        return true;
      }
      case od::json_type::null: {
        bool isNull = false;
        if (auto e = value.is_null().get(isNull)) return Syntax(e, &place);
        if (!isNull) return Bad(value, place, "malformed value");
        return true;
      }
    }
    return true;
  }

  bool AtEnd() {
    // The parser reports a location only while tokens are left.
    const char* at = nullptr;
    if (doc_->current_location().get(at) == simdjson::OUT_OF_BOUNDS) return true;
    return Fail("unexpected text after the records" + ByteAt(DocumentOffset()));
  }

  size_t FirstNonBlank() const {
    const size_t at = text_.find_first_not_of(" \t\r\n");
    return at == std::string::npos ? text_.size() : at;
  }

  std::optional<size_t> OffsetOf(simdjson::simdjson_result<const char*> location) const {
    const char* at = nullptr;
    // An offset equal to the size is accepted, since substr in ByteAt then gives an empty text.
    // Anything beyond would make substr throw.
    if (std::move(location).get(at) || at < text_.data() || at > text_.data() + text_.size()) {
      return std::nullopt;
    }
    return static_cast<size_t>(at - text_.data());
  }
  std::optional<size_t> DocumentOffset() const {
    if (doc_ == nullptr) return std::nullopt;
    return OffsetOf(doc_->current_location());
  }

  // Gives an empty string without an offset, so callers can append it unconditionally. For
  // {"Id":4.5} and offset 6 the excerpt is "4.5}".
  std::string ByteAt(std::optional<size_t> offset) const {
    if (!offset) return "";
    return " at byte " + std::to_string(*offset) + " (\"" +
           Printable(std::string_view(text_).substr(*offset)) + "\")";
  }

  static std::string PlaceText(const Place& place) {
    std::string text = "record " + std::to_string(place.record) + " (from 0)";
    if (!place.key.empty()) text += ", key \"" + Printable(place.key) + "\"";
    return text;
  }

  // A value of the wrong kind.
  bool Bad(od::value& value, const Place& place, const std::string& what) {
    // Takes the position from the value, not the document, so it suits values that have not been
    // consumed yet.
    return Fail(PlaceText(place) + ": " + what + ByteAt(OffsetOf(value.current_location())));
  }

  // Text that is not JSON.
  bool Syntax(simdjson::error_code code, const Place* place) {
    std::string text = "malformed JSON";
    if (place != nullptr) text += " in " + PlaceText(*place);
    const std::optional<size_t> offset = DocumentOffset();
    text += ByteAt(offset);
    if (!offset && doc_ == nullptr) text += " (byte position unknown)";
    if (code != simdjson::SUCCESS) text += std::string(": ") + simdjson::error_message(code);
    return Fail(text);
  }

  // Returns false so that a caller can store the message and stop in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  od::parser& parser_;
  std::string& text_;
  std::shared_ptr<RowsStorage> storage_;
  od::document* doc_ = nullptr;
  std::string error_;
};

}  // namespace

struct TableReader::Impl {
  // Kept between reads so its buffers are reused. It serves one document at a time, so reads on
  // the same reader must not overlap.
  od::parser parser;
  // When false, whole tables go straight to simdjson and ReadLevelsUpTo gives nothing.
  bool fastPath = true;
};

TableReader::TableReader(bool fastPath) : impl_(std::make_unique<Impl>()) {
  impl_->fastPath = fastPath;
}
// Defined here because unique_ptr needs the complete Impl to destroy it.
TableReader::~TableReader() = default;

// The simdjson pass may reallocate the text's buffer, so pointers into it from before the call may
// be stale afterwards, though its contents are the same.
Expected<std::vector<LevelData>> TableReader::ReadLevels(std::string& text) {
  return TextReading(impl_->parser, text).Read(kLevelFields, impl_->fastPath);
}
// Reads until the record with this id has been met and at least id distinct Ids are present. For
// id 3 and Ids 1, 3, 2 it goes on past the 3, as only two are known by then, and stops after the
// 2. Repeated Ids count once.
std::optional<std::vector<LevelData>> TableReader::ReadLevelsUpTo(const std::string& text, int id) {
  if (!impl_->fastPath || id < 1) return std::nullopt;
  std::vector<LevelData> records;
  std::unordered_set<int> ids;
  bool found = false;
  const bool read = FastTableScanner<LevelData, kLevelFields.size()>(text, kLevelFields)
                        .ReadUntil(records, [&](const std::vector<LevelData>& so) {
                          ids.insert(so.back().Id);
                          found = found || so.back().Id == id;
                          return found && ids.size() >= static_cast<size_t>(id);
                        });
  // A successful scan does not by itself show that the stop condition was met, so both halves are
  // tested again; a table with too few levels gives nothing.
  if (!read || !found || ids.size() < static_cast<size_t>(id)) return std::nullopt;
  return records;
}

Expected<std::vector<DailyLevelData>> TableReader::ReadDaily(std::string& text) {
  return TextReading(impl_->parser, text).Read(kDailyFields, impl_->fastPath);
}
Expected<std::vector<CollectionData>> TableReader::ReadCollection(std::string& text) {
  return TextReading(impl_->parser, text).Read(kCollectionFields, impl_->fastPath);
}
Expected<std::vector<CustomChallengeReward>> TableReader::ReadChallengeRewards(std::string& text) {
  return TextReading(impl_->parser, text).Read(kRewardFields<CustomChallengeReward>, impl_->fastPath);
}
Expected<std::vector<CustomActivityReward>> TableReader::ReadActivityRewards(std::string& text) {
  return TextReading(impl_->parser, text).Read(kRewardFields<CustomActivityReward>, impl_->fastPath);
}

}  // namespace Vesmora
