/*
 * Checks the text console from the splitting of one line up to a whole stream of commands. Execute
 * looks up the handler by the line's first word and turns its fields, or the exception it throws,
 * into a JSON object with an ok flag. Run does this line by line until a handler calls Stop.
 */
#include "platform/Console.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace Vesmora {
namespace {

using Json = nlohmann::ordered_json;

// Parsing throws on anything but valid JSON, so a malformed answer fails the test here.
Json Answer(Console& c, const std::string& line) { return Json::parse(c.Execute(line)); }

TEST(ConsoleArgs, SplitsWordsAndKeepsTheRestAsTyped) {
  ConsoleArgs a("type  Panel/Field   hello   big world ");
  EXPECT_EQ(a.Command(), "type");
  ASSERT_EQ(a.Count(), 4u);
  EXPECT_EQ(a[0], "Panel/Field");
  // Arguments count from 0 after the command, so this starts at "hello" and keeps the inner and
  // trailing spaces that splitting drops.
  EXPECT_EQ(a.Rest(1), "hello   big world ");
  EXPECT_EQ(a.Rest(9), "");
}

TEST(ConsoleArgs, NumbersAreCheckedWhole) {
  ConsoleArgs a("advance 0.5 1x nan");
  EXPECT_DOUBLE_EQ(a.Number(0, "SECONDS"), 0.5);
  // A number with a tail, a nan and an index past the last argument are all refused.
  EXPECT_THROW(a.Number(1, "SECONDS"), ConsoleError);
  EXPECT_THROW(a.Number(2, "SECONDS"), ConsoleError);
  EXPECT_THROW(a.Number(3, "SECONDS"), ConsoleError);
}

TEST(Console, AnswersOkFirstThenTheHandlersFields) {
  Console c;
  c.Register("echo", [](const ConsoleArgs& a) { return Json{{"zeta", a.Rest(0)}, {"alpha", 1}}; });
  // Fields keep the handler's order, zeta before alpha; a JSON type that sorts its keys would fail
  // this.
  EXPECT_EQ(c.Execute("echo hi there"), R"({"ok":true,"zeta":"hi there","alpha":1})");
}

TEST(Console, FailuresAnswerOkFalseWithAnError) {
  Console c;
  c.Register("bad", [](const ConsoleArgs& a) -> Json {
    a.Require(2, "bad A B");
    return Json::object();
  });
  c.Register("boom", [](const ConsoleArgs&) -> Json { throw std::runtime_error("it broke"); });
  const struct {
    const char* line;
    const char* error;
  } cases[] = {{"nosuch 1", "unknown command: nosuch"},
               {"bad 1", "usage: bad A B"},
               {"boom", "it broke"}};
  for (const auto& tc : cases) {
    Json j = Answer(c, tc.line);
    EXPECT_EQ(j["ok"], false) << tc.line;
    EXPECT_EQ(j["error"], tc.error) << tc.line;
  }
}

TEST(Console, BadUtf8FromTheGameStillMakesOneValidLine) {
  Console c;
  // 0xff never occurs in UTF-8, and the JSON library's default dump throws on it; the raw newline
  // must leave as an escape.
  c.Register("raw", [](const ConsoleArgs&) { return Json{{"text", std::string("a\xff\nb")}}; });
  const std::string line = c.Execute("raw");
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_TRUE(Json::accept(line));
}

TEST(Console, RunAnswersEachCommandOnOneLineAndStopsWhenAsked) {
  Console c;
  int counted = 0;
  c.Register("count", [&](const ConsoleArgs&) { return Json{{"n", ++counted}}; });
  c.Register("quit", [&](const ConsoleArgs&) {
    c.Stop();
    return Json::object();
  });
  std::istringstream in("count\r\n\n   \ncount\nquit\ncount\n");
  std::ostringstream out;
  // Blank lines are neither answered nor counted. The quit command still gets its answer, and the
  // count after it is not run, leaving 3.
  EXPECT_EQ(c.Run(in, out), 3);
  EXPECT_EQ(out.str(), "{\"ok\":true,\"n\":1}\n{\"ok\":true,\"n\":2}\n{\"ok\":true}\n");
  EXPECT_EQ(counted, 2);
}

}  // namespace
}  // namespace Vesmora
