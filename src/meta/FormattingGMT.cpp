/*
 * Turns the text of a date header into a local date and time, or into nothing when the text does
 * not fit. FormattingGMT first picks one of three forms by looking for "+0" and "GMT", then hands
 * the text to ReadExact or ReadLenient. Both rely on Cursor, which moves forward only when a piece
 * matches, and both check the result with ValidDate before returning it. The date that was read is
 * finally converted to Unix seconds and shown at the caller's offset.
 */
#include "meta/FormattingGMT.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vesmora {

namespace {

// The order matters: a day's index must equal what WeekDay returns, with Sunday as 0, and a
// month's index is one less than its number.
constexpr std::array<std::string_view, 7> kDays = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};

// Only the first text is lowered, so the second must already be in lower case or it will not
// match.
bool SameLetters(std::string_view a, std::string_view lowerB) {
  if (a.size() != lowerB.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != lowerB[i]) return false;
  }
  return true;
}

// Index of a three-letter English name in `names`, or -1.
template <size_t N>
int NameIndex(std::string_view token, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i) {
    if (SameLetters(token, names[i])) return static_cast<int>(i);
  }
  return -1;
}

// 0 for Sunday.
int WeekDay(int year, int month, int day) {
  const std::int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  // The remainder is negative for dates before 1970, hence the added 7; the 4 places day 0 on
  // Thursday. For 1969-12-31 the count is -1, and (-1 + 7 + 4) % 7 gives 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

bool ValidDate(const DateTime& t) {
  // The month is tested before DaysInMonth is called with it. A second of 60 is refused, so a leap
  // second does not read.
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
         t.minute < 60 && t.second >= 0 && t.second < 60;
}

// Reads a fixed text left to right.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool Done() const { return i_ == s_.size(); }
  bool Literal(std::string_view lit) {
    // substr cuts off at the end of the text, so a text that is too short compares unequal. It
    // would throw if i_ passed the end, which cannot happen because i_ moves only over matched
    // characters.
    if (s_.substr(i_, lit.size()) != lit) return false;
    i_ += lit.size();
    return true;
  }
  bool LiteralAnyCase(std::string_view lowerLit) {
    if (i_ + lowerLit.size() > s_.size() || !SameLetters(s_.substr(i_, lowerLit.size()), lowerLit)) return false;
    i_ += lowerLit.size();
    return true;
  }
  // Exactly `n` digits.
  bool Digits(int n, int& out) {
    if (i_ + static_cast<size_t>(n) > s_.size()) return false;
    int v = 0;
    for (int k = 0; k < n; ++k) {
      const char c = s_[i_ + static_cast<size_t>(k)];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      v = v * 10 + (c - '0');
    }
    i_ += static_cast<size_t>(n);
    // Position and result change only after all the digits have been read, so a failed call leaves
    // both as they were and another reading can be tried.
    out = v;
    return true;
  }
  // One or two digits.
  bool ShortNumber(int& out) {
    if (!Digits(1, out)) return false;
    int next = 0;
    // The second digit is optional: "8:" gives 8 and stops at the colon, while "08" gives 8 and
    // uses both characters.
    if (Digits(1, next)) out = out * 10 + next;
    return true;
  }
  bool Name(int& out, bool month) {
    if (i_ + 3 > s_.size()) return false;
    const std::string_view token = s_.substr(i_, 3);
    out = month ? NameIndex(token, kMonths) : NameIndex(token, kDays);
    if (out < 0) return false;
    i_ += 3;
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// "+hh:mm", "+hhmm" or "+h:mm" (and "-"), as minutes east of universal time.
bool ReadOffset(Cursor& c, int& minutes) {
  int sign = 0;
  if (c.Literal("+")) sign = 1;
  else if (c.Literal("-")) sign = -1;
  else return false;
  int h = 0, m = 0;
  if (!c.ShortNumber(h)) return false;
  // The result is ignored because the colon is optional. Without it the hour takes two digits:
  // "+0530" gives 330 minutes, but "+530" is read as hour 53 and then lacks its two minute digits.
  c.Literal(":");
  if (!c.Digits(2, m) || h > 14 || m > 59) return false;
  minutes = sign * (h * 60 + m);
  return true;
}

// "ddd, dd MMM yyyy HH:mm:ss " followed by the zone part, read exactly.
std::optional<DateTime> ReadExact(std::string_view text, bool gmtLiteral) {
  Cursor c(text);
  DateTime t;
  int weekDay = 0, month = 0;
  if (!c.Name(weekDay, false) || !c.Literal(", ") || !c.Digits(2, t.day) || !c.Literal(" ") ||
      !c.Name(month, true) || !c.Literal(" ") || !c.Digits(4, t.year) || !c.Literal(" ") ||
      !c.Digits(2, t.hour) || !c.Literal(":") || !c.Digits(2, t.minute) || !c.Literal(":") ||
      !c.Digits(2, t.second) || !c.Literal(" ")) {
    return std::nullopt;
  }
  t.month = month + 1;
  if (gmtLiteral) {
    if (!c.LiteralAnyCase("gmt")) return std::nullopt;
    t.utcOffsetMinutes = 0;
  } else if (!ReadOffset(c, t.utcOffsetMinutes)) {
    return std::nullopt;
  }
  // Text left over after the zone is refused. ValidDate stands before WeekDay, so the weekday is
  // worked out only for a real date; "Mon, 06 Nov 1994" fails here because that day was a Sunday.
  if (!c.Done() || !ValidDate(t) || WeekDay(t.year, t.month, t.day) != weekDay) return std::nullopt;
  return t;
}

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char ch : s) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

bool AllLetters(std::string_view s) {
  for (char ch : s) {
    if (!std::isalpha(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

// Day name, day, month name, year, time and zone in any order, as HTTP's older forms and
// asctime put them; a date without a zone is universal time.
std::optional<DateTime> ReadLenient(std::string_view text) {
  DateTime iso;
  // ISO text is tried first. If it does not parse or its date is not valid, the same text is still
  // read token by token below.
  if (ParseIso8601(std::string(text), 0, iso) && ValidDate(iso)) return iso;
  DateTime t;
  bool day = false, month = false, year = false, time = false, zone = false;
  // "Sun Nov 6 08:49:37 1994" skips the day name and fills month 11, day 6, the time and the year.
  // Each flag lets its field be filled once, so a repeated or unknown token reaches the last
  // branch and the whole text is refused.
  for (std::string_view tok : Tokens(text)) {
    if (tok.size() >= 3 && AllLetters(tok) && NameIndex(tok.substr(0, 3), kDays) >= 0) {
      continue;  // a day name ("Sun", "Sunday"); the lenient reader does not check it
    }
    if (!month && tok.size() == 3 && NameIndex(tok, kMonths) >= 0) {
      t.month = NameIndex(tok, kMonths) + 1;
      month = true;
    } else if (!time && tok.find(':') != std::string_view::npos) {
      Cursor c(tok);
      if (!c.Digits(2, t.hour) || !c.Literal(":") || !c.Digits(2, t.minute)) return std::nullopt;
      if (c.Literal(":") && !c.Digits(2, t.second)) return std::nullopt;
      if (!c.Done()) return std::nullopt;
      time = true;
    } else if (!year && tok.size() == 4 && AllDigits(tok)) {
      t.year = std::stoi(std::string(tok));
      year = true;
    } else if (!day && tok.size() <= 2 && AllDigits(tok)) {
      // At most two digits get here, as four do for the year, so stoi can neither throw nor
      // overflow.
      t.day = std::stoi(std::string(tok));
      day = true;
    } else if (!zone && (SameLetters(tok, "ut") || SameLetters(tok, "utc") || SameLetters(tok, "z"))) {
      t.utcOffsetMinutes = 0;
      zone = true;
    } else if (!zone && (tok[0] == '+' || tok[0] == '-')) {
      Cursor c(tok);
      if (!ReadOffset(c, t.utcOffsetMinutes) || !c.Done()) return std::nullopt;
      zone = true;
    } else {
      return std::nullopt;
    }
  }
  if (!day || !month || !year || !time || !ValidDate(t)) return std::nullopt;
  return t;
}

}  // namespace

std::optional<DateTime> FormattingGMT(const std::string& gmt, int localOffsetMinutes) {
  std::string text = gmt;
  enum class Form { Lenient, Offset, Gmt } form = Form::Lenient;
  // "Sun, 06 Nov 1994 08:49:37 GMT+08:00" becomes the same text ending in " +08:00", which is what
  // ReadExact expects. Offsets such as "+10:00" or "-05:00" do not hold "+0" and, without "GMT",
  // go to the lenient reader.
  if (text.find("+0") != std::string::npos) {
    for (size_t at = text.find("GMT"); at != std::string::npos; at = text.find("GMT", at)) text.erase(at, 3);
    form = Form::Offset;
  }
  std::string upper = text;
  // The upper-cased copy serves only to find "GMT" in whatever case; the readers get the text in
  // its own letters.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper.find("GMT") != std::string::npos) form = Form::Gmt;

  std::optional<DateTime> read;
  switch (form) {
    case Form::Offset: read = ReadExact(text, false); break;
    case Form::Gmt: read = ReadExact(text, true); break;
    case Form::Lenient: read = ReadLenient(text); break;
  }
  if (!read) return std::nullopt;
  // Going through Unix seconds removes the text's own offset: 08:49:37 GMT shown at an offset of
  // 120 minutes is 10:49:37.
  const Clock local(ToUnixSeconds(*read), localOffsetMinutes);
  return local.LocalNow();
}

}  // namespace Vesmora
