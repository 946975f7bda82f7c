/*
 * Converts between Unix seconds and calendar fields, reads and writes the fixed date texts, and
 * keeps a running time pushed forward by frame steps. Both directions of the calendar arithmetic
 * pass through a day count from 1970-01-01, which WallSeconds joins with the time of day. Local
 * time is Unix seconds plus the offset, so ToLocal adds it and ToUnixSeconds subtracts it. The
 * parsers walk a Cursor through the text into a DateTime of their own and write the caller's only
 * after the checks have passed.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Vesmora {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity where C++ division truncates: -1 over 86400 gives -1, not 0, so
// times before 1970 fall on the previous day with a non-negative remainder.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Inverse of DaysFromCivil (the proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  // Counting from 1 March of year 0 puts the leap day at the end of the year. Day 0 becomes
  // 719468: era 4 of 146097 days (400 years), doe 135080, yoe 369, doy 306, mp 10, which comes out
  // as 1 January 1970.
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the year that began the March before, so they get one more: 369 +
  // 1600 + 1 = 1970.
  year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

// Seconds of the wall-clock reading, as if it were UTC.
std::int64_t WallSeconds(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 +
         t.second;
}

// A small cursor over text for the fixed date forms.
struct Cursor {
  const std::string& text;
  size_t pos = 0;
  bool AtEnd() const { return pos >= text.size(); }
  bool Take(char c) {
    if (AtEnd() || text[pos] != c) return false;
    ++pos;
    return true;
  }
  // Reads between minDigits and maxDigits decimal digits.
  bool Number(size_t minDigits, size_t maxDigits, int& value) {
    // At most maxDigits are taken and the rest stay for the next check, so a three-digit month
    // fails at its separator. The callers ask for nine digits at most, which fits an int. A
    // failure leaves the cursor moved; the parsers give up at that point.
    size_t n = 0;
    int v = 0;
    while (!AtEnd() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
      v = v * 10 + (text[pos] - '0');
      ++pos;
      ++n;
    }
    if (n < minDigits) return false;
    value = v;
    return true;
  }
};

bool ValidDate(int year, int month, int day) {
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool ValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool ParseOffset(Cursor& c, int& offsetMinutes) {
  if (c.Take('Z') || c.Take('z')) {
    offsetMinutes = 0;
    return true;
  }
  int sign = 0;
  if (c.Take('+')) sign = 1;
  else if (c.Take('-')) sign = -1;
  else return false;
  int hh = 0, mm = 0;
  if (!c.Number(2, 2, hh) || !c.Take(':') || !c.Number(2, 2, mm)) return false;
  if (hh > 23 || mm > 59) return false;
  offsetMinutes = sign * (hh * 60 + mm);
  return true;
}

}  // namespace

int DateTime::DayOfYear() const {
  if (month < 1 || month > 12) return 1;
  int total = day;
  for (int m = 1; m < month; ++m) total += DaysInMonth(year, m);
  return total;
}

Clock::Clock(std::int64_t unixSeconds, int utcOffsetMinutes) : whole_(unixSeconds), offset_(utcOffsetMinutes) {}

void Clock::Advance(double dt) {
  // A negative or broken frame time would run the calendar backwards: ignore it.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  elapsed_ += dt;
  // Whole seconds and the fraction apart: a double near 1.8e9 would lose the frames' time.
  fraction_ += dt;
  // With a fraction of 0.75 and a step of 0.5, the sum 1.25 moves 1 into whole_ and leaves 0.25,
  // which keeps the fraction below 1.
  const double carry = std::floor(fraction_);
  whole_ += static_cast<std::int64_t>(carry);
  fraction_ -= carry;
}

void Clock::SetUnixTime(double unixSeconds) {
  // Floor keeps the fraction non-negative before 1970 too: -0.25 is stored as -1 and 0.75. The
  // play time in elapsed_ is left alone.
  const double whole = std::floor(unixSeconds);
  whole_ = static_cast<std::int64_t>(whole);
  fraction_ = unixSeconds - whole;
}

std::int64_t Clock::UnixSeconds() const { return whole_; }

DateTime Clock::ToLocal(std::int64_t unixSeconds) const {
  const std::int64_t local = unixSeconds + static_cast<std::int64_t>(offset_) * 60;
  // Unix time 0 at offset -60 is -3600 local: day -1 with 82800 s left, so 23:00 on 31 December
  // 1969.
  const std::int64_t days = FloorDiv(local, kSecondsPerDay);
  const std::int64_t rest = local - days * kSecondsPerDay;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.utcOffsetMinutes = offset_;
  return t;
}

std::int64_t Clock::SystemUnixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int Clock::SystemUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = month > 2 ? month - 3 : month + 9;
  // (153 * mp + 2) / 5 is the number of days before month mp counted from March: 0, 31, 61, 92 and
  // so on.
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::int64_t ToUnixSeconds(const DateTime& local) {
  return WallSeconds(local) - static_cast<std::int64_t>(local.utcOffsetMinutes) * 60;
}

std::string ToIso8601(const DateTime& local) {
  const int off = local.utcOffsetMinutes;
  // The sign is printed on its own, since an offset of -30 has zero hours and would lose it:
  // -00:30.
  const int absOff = off < 0 ? -off : off;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.year,
                local.month, local.day, local.hour, local.minute, local.second,
                off < 0 ? '-' : '+', absOff / 60, absOff % 60);
  return buf;
}

bool ParseIso8601(const std::string& text, int defaultOffsetMinutes, DateTime& out) {
  Cursor c{text};
  DateTime t;
  if (!c.Number(4, 4, t.year) || !c.Take('-') || !c.Number(2, 2, t.month) || !c.Take('-') ||
      !c.Number(2, 2, t.day))
    return false;
  if (!(c.Take('T') || c.Take('t'))) return false;
  if (!c.Number(2, 2, t.hour) || !c.Take(':') || !c.Number(2, 2, t.minute)) return false;
  if (c.Take(':')) {
    if (!c.Number(2, 2, t.second)) return false;
    if (c.Take('.')) {  // fractions of a second are read and dropped
      int ignored = 0;
      if (!c.Number(1, 9, ignored)) return false;
    }
  }
  t.utcOffsetMinutes = defaultOffsetMinutes;
  if (!c.AtEnd() && !ParseOffset(c, t.utcOffsetMinutes)) return false;
  if (!c.AtEnd()) return false;
  // Two digits can still spell month 13 or 30 February, so the ranges are checked before out is
  // written.
  if (!ValidDate(t.year, t.month, t.day) || !ValidTime(t.hour, t.minute, t.second)) return false;
  out = t;
  return true;
}

std::string ShortDate(const DateTime& local) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d", local.month, local.day, local.year);
  return buf;
}

bool ParseShortDate(const std::string& text, DateTime& out) {
  Cursor c{text};
  DateTime t;
  if (!c.Number(1, 2, t.month) || !c.Take('/') || !c.Number(1, 2, t.day) || !c.Take('/') ||
      !c.Number(4, 4, t.year) || !c.AtEnd())
    return false;
  if (!ValidDate(t.year, t.month, t.day)) return false;
  out = t;
  return true;
}

int WholeDaysBetween(const DateTime& from, const DateTime& to) {
  // Counts full 24-hour spans, not date changes: 23:00 to 01:00 the next day is 7200 s, so 0.
  const std::int64_t seconds = WallSeconds(to) - WallSeconds(from);
  return static_cast<int>(seconds / kSecondsPerDay);  // integer division truncates toward zero
}

}  // namespace Vesmora
