#pragma once
// Time as the game sees it: the frame time pushed in by the app, and a calendar date that
// starts from the system's date at launch and then advances with the frames (or is set by
// tests and the console). Nothing in the game reads the wall clock itself.

#include <cstdint>
#include <string>

namespace Vesmora {

struct DateTime {
  int year = 1, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int utcOffsetMinutes = 0;          // of the local time this represents
  int DayOfYear() const;             // 1..366
};

class Clock final {
 public:
  // Starts at the given Unix time and local offset (the app passes the system's).
  Clock(std::int64_t unixSeconds = 0, int utcOffsetMinutes = 0);

  // Seconds of play since start: the sum of the frame times.
  double Elapsed() const { return elapsed_; }
  void Advance(double dt);

  std::int64_t UnixSeconds() const;  // UTC, whole seconds
  double UnixTime() const { return static_cast<double>(whole_) + fraction_; }
  int UtcOffsetMinutes() const { return offset_; }
  DateTime LocalNow() const { return ToLocal(UnixSeconds()); }
  DateTime ToLocal(std::int64_t unixSeconds) const;

  void SetUnixTime(double unixSeconds);
  void SetUtcOffset(int minutes) { offset_ = minutes; }

  // The system's current time and offset (used once by the app to start the clock).
  static std::int64_t SystemUnixSeconds();
  static int SystemUtcOffsetMinutes();

 private:
  double elapsed_ = 0;
  std::int64_t whole_ = 0;
  double fraction_ = 0;  // 0 <= fraction < 1
  int offset_ = 0;
};

// Calendar helpers.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
std::int64_t DaysFromCivil(int year, int month, int day);  // days since 1970-01-01
// Unix seconds of a local date-time with its offset.
std::int64_t ToUnixSeconds(const DateTime& local);
// "2026-12-22T23:56:19+01:00"
std::string ToIso8601(const DateTime& local);
// Parses "YYYY-MM-DDTHH:MM[:SS][Z|+HH:MM|-HH:MM]"; without an offset, `defaultOffset`.
bool ParseIso8601(const std::string& text, int defaultOffsetMinutes, DateTime& out);
// The device's short date form the player record stores: "M/d/yyyy", e.g. "12/22/2026".
std::string ShortDate(const DateTime& local);
// Reads "M/d/yyyy" back (midnight of that date, offset 0); false, `out` untouched, when the
// text is not a valid date in that form.
bool ParseShortDate(const std::string& text, DateTime& out);
// Whole days from `from` to `to` on the local wall clock (offsets ignored, both being the
// device's local time), truncated toward zero: 23 hours is 0, minus 25 hours is -1.
int WholeDaysBetween(const DateTime& from, const DateTime& to);

}  // namespace Vesmora
