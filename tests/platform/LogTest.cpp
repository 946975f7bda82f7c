/*
 * Covers a log that passes lines to sinks and echoes them to standard error, and the formatter
 * that fills numbered placeholders. The level does not hide lines from sinks: it marks them as
 * dropped and keeps them out of the echo, while engine lines ignore it.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vesmora {
namespace {


TEST(LogTest, LevelDropsLowerLinesButSinksSeeEveryLineWithFlag) {
  struct Case {
    LogLevel level;
    bool infoDropped, warningDropped, errorDropped;
  };
  const Case cases[] = {
      {LogLevel::Info, false, false, false},
      {LogLevel::Warning, true, false, false},
      {LogLevel::Error, true, true, false},
      {LogLevel::None, true, true, true},
  };
  for (const auto& c : cases) {
    Log log;
    log.SetEcho(false);
    log.SetLevel(c.level);
    std::vector<LogRecord> seen;
    log.AddSink([&](const LogRecord& r) { seen.push_back(r); });
    log.Info("i");
    log.Warning("w");
    log.Error("e");
    log.Engine("g");
    // All four lines must arrive whatever the level, and in the order logged, since the checks
    // below go by index.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, LogKind::Info);
    EXPECT_EQ(seen[0].dropped, c.infoDropped) << static_cast<int>(c.level);
    EXPECT_EQ(seen[1].dropped, c.warningDropped) << static_cast<int>(c.level);
    EXPECT_EQ(seen[2].dropped, c.errorDropped) << static_cast<int>(c.level);
    // The engine's log ignores the facility's level.
    EXPECT_EQ(seen[3].kind, LogKind::Engine);
    EXPECT_FALSE(seen[3].dropped);
    EXPECT_EQ(seen[3].text, "g");
  }
}

TEST(LogTest, EchoGoesToStandardErrorOnlyAndNoneSilencesFacility) {
  Log log;
  // Echo is on in a new Log, so both captures must start before the first line is logged.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  log.Warning("careful");
  log.Engine("frame");
  // The new level affects later lines only, so "careful" stays in the output while "hidden" never
  // gets there.
  log.SetLevel(LogLevel::None);
  log.Error("hidden");
  log.Engine("still here");
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("careful"), std::string::npos);
  EXPECT_NE(err.find("engine] frame"), std::string::npos);
  EXPECT_NE(err.find("engine] still here"), std::string::npos);
  EXPECT_EQ(err.find("hidden"), std::string::npos);
}

TEST(LogTest, FormatArgsTable) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  // An index with no argument, a non-numeric one or an unclosed brace leaves the text as it
  // stands, and so does a number too large to hold. Doubled braces are no escape: in "{{0}}" the
  // inner {0} becomes a and the outer pair remains, giving "{a}". Indexes may have several digits,
  // so {10} picks the eleventh argument.
  const Case cases[] = {
      {"LEVEL {0}", {"3"}, "LEVEL 3"},
      {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"{2} stays", {"a"}, "{2} stays"},
      {"{x} {} {0", {"a"}, "{x} {} {0"},
      {"{{0}}", {"a"}, "{a}"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
      {"", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatArgs(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(LogTest, FormatConvertsArguments) {
  // A bool becomes "True" with a capital, unlike the "true" that ToText gives for event arguments.
  EXPECT_EQ(Format("{0}/{1}/{2}/{3}", 7, true, "txt", std::string("s")), "7/True/txt/s");
}

}  // namespace
}  // namespace Vesmora
