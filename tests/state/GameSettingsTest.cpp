/*
 * Checks how JSON settings text becomes a GameSettings: which values are taken, which fall back to
 * their default, and what each refusal logs. In most tests a fresh Logged collects the messages,
 * Parse or Load gets the text together with that log, and the result is compared with a
 * default-constructed GameSettings. Error counts are exact, so a value refused silently, or
 * reported twice, fails a test just as a wrongly accepted one does.
 */
#include "state/GameSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/Log.h"

namespace Vesmora {
namespace {

// Splits what reaches `log` into errors and warnings, for tests that hand `log` to the parser and
// read the lists afterwards. The sink holds `this`, so the object has to stay where it was built.
// Use a new one for each parsed text, since the lists only grow.
struct Logged {
  Logged() {
    log.SetEcho(false);
    log.AddSink([this](const LogRecord& r) {
      if (r.kind == LogKind::Error) errors.push_back(r.text);
      if (r.kind == LogKind::Warning) warnings.push_back(r.text);
    });
  }
  Log log;
  std::vector<std::string> errors, warnings;
};

TEST(GameSettings, DefaultsAreOurOwnSafeValues) {
  const GameSettings s;
  EXPECT_EQ(s.markerPackage, "com.dravon.matchtestmode");
  EXPECT_EQ(s.appVersion, VESMORA_VERSION);
  EXPECT_EQ(s.connectTimeoutMs, 10000);
  EXPECT_EQ(s.requestTimeoutMs, 20000);
  EXPECT_FALSE(s.debug);
  // rfind with start position 0 can match only at the very beginning, so 0 means the address has
  // this prefix.
  for (const std::string& url : {s.calendarUrl, s.updateUrl, s.termsUrl, s.privacyUrl})
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  // The daily challenge works on a default install: its date comes from a server that exists.
  for (const char* reserved : {".example", ".test", ".invalid", "localhost"})
    EXPECT_EQ(s.calendarUrl.find(reserved), std::string::npos) << s.calendarUrl;
}

TEST(GameSettings, GivenKeysApplyAndMissingOnesKeepDefaults) {
  Logged l;
  const GameSettings s = GameSettings::Parse(
      R"({"updateUrl":"http://127.0.0.1:8123","updateAppId":"app9","debug":true,"requestTimeoutMs":500})",
      l.log);
  EXPECT_EQ(s.updateUrl, "http://127.0.0.1:8123");
  EXPECT_EQ(s.updateAppId, "app9");
  EXPECT_TRUE(s.debug);
  EXPECT_EQ(s.requestTimeoutMs, 500);
  EXPECT_EQ(s.connectTimeoutMs, 10000);
  EXPECT_EQ(s.calendarUrl, GameSettings().calendarUrl);
  EXPECT_TRUE(l.errors.empty());
  EXPECT_TRUE(l.warnings.empty());
}

TEST(GameSettings, BadValuesAreErrorsThatKeepTheirDefaultOnly) {
  Logged l;
  const GameSettings s = GameSettings::Parse(
      R"({"calendarUrl":5,"debug":"yes","connectTimeoutMs":-1,"requestTimeoutMs":1.5,"feedbackMail":"me@x.example","colour":1})",
      l.log);
  const GameSettings d;
  EXPECT_EQ(s.calendarUrl, d.calendarUrl);
  EXPECT_FALSE(s.debug);
  EXPECT_EQ(s.connectTimeoutMs, d.connectTimeoutMs);
  EXPECT_EQ(s.requestTimeoutMs, d.requestTimeoutMs);
  EXPECT_EQ(s.feedbackMail, "me@x.example");
  // One error each for the number as calendarUrl, the string as debug, the negative timeout and
  // the fractional one. The unknown key "colour" counts as a warning instead, and feedbackMail,
  // standing among the bad values, is still taken.
  EXPECT_EQ(l.errors.size(), 4u);
  // Has to be an ASSERT: the next line indexes the first warning, which must exist.
  ASSERT_EQ(l.warnings.size(), 1u);
  EXPECT_NE(l.warnings[0].find("colour"), std::string::npos);
}

TEST(GameSettings, AddressesOutsideTheWebAndMailAreRefused) {
  // The scheme decides, in either letter case, and the rule depends on the key: mailto is taken
  // for termsUrl but refused for calendarUrl. A bare "https:" is enough, while a path without a
  // scheme is refused.
  const struct {
    const char* key;
    const char* value;
    bool taken;
  } cases[] = {{"termsUrl", "https://t.example/terms", true},  {"privacyUrl", "HTTP://p.example", true},
               {"termsUrl", "mailto:legal@t.example", true},   {"termsUrl", "file:///etc/passwd", false},
               {"privacyUrl", "javascript:alert(1)", false},   {"privacyUrl", "/home/me/page.html", false},
               {"calendarUrl", "http://127.0.0.1:9", true},    {"calendarUrl", "mailto:a@b.example", false},
               {"updateUrl", "file:///tmp/update.json", false}, {"updateUrl", "https:", true}};
  for (const auto& c : cases) {
    Logged l;
    // The value goes between the quotes unescaped, so a table entry must not hold a quote or a
    // backslash.
    const std::string text = std::string("{\"") + c.key + "\":\"" + c.value + "\"}";
    const GameSettings s = GameSettings::Parse(text, l.log);
    const GameSettings d;
    // Any key not named here falls through to updateUrl, so a new key in the table needs its own
    // branch both here and in `def`.
    const std::string& got = std::string(c.key) == "termsUrl"      ? s.termsUrl
                             : std::string(c.key) == "privacyUrl"  ? s.privacyUrl
                             : std::string(c.key) == "calendarUrl" ? s.calendarUrl
                                                                   : s.updateUrl;
    const std::string& def = std::string(c.key) == "termsUrl"      ? d.termsUrl
                             : std::string(c.key) == "privacyUrl"  ? d.privacyUrl
                             : std::string(c.key) == "calendarUrl" ? d.calendarUrl
                                                                   : d.updateUrl;
    EXPECT_EQ(got, c.taken ? std::string(c.value) : def) << c.key << " " << c.value;
    EXPECT_EQ(l.errors.size(), c.taken ? 0u : 1u) << c.value;
  }
}

TEST(GameSettings, AFileThatIsNoObjectOrIsMissingKeepsEveryDefault) {
  for (const char* text : {"[1]", "{\"debug\":true", "", "\"x\""}) {
    Logged l;
    const GameSettings s = GameSettings::Parse(text, l.log);
    // The second text breaks off after a readable "debug":true, and even that value must not be
    // applied.
    EXPECT_FALSE(s.debug) << text;
    EXPECT_EQ(l.errors.size(), 1u) << text;
  }
  Logged l;
  EXPECT_EQ(GameSettings::Load("/nonexistent/settings.json", l.log).updateUrl, GameSettings().updateUrl);
  EXPECT_EQ(l.errors.size(), 1u);
}

TEST(GameSettings, LoadReadsTheFile) {
  const std::string path = ::testing::TempDir() + "vesmora_settings_test.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(path) << R"({"termsUrl":"https://terms.vesmora.example/t"})";
  Logged l;
  EXPECT_EQ(GameSettings::Load(path, l.log).termsUrl, "https://terms.vesmora.example/t");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace Vesmora

namespace Vesmora {
namespace {

TEST(GameSettings, PlayerClassTakesOnlyAJavaClassName) {
  EXPECT_EQ(GameSettings().playerClass, "com.vesmora.puzzle.VesmoraActivity");
  for (const char* good : {"com.example.Player", "Player", "a.b$Inner"}) {
    Logged l;
    EXPECT_EQ(GameSettings::Parse(std::string(R"({"playerClass":")") + good + "\"}", l.log).playerClass, good);
    EXPECT_TRUE(l.errors.empty()) << good;
  }
  // Covers the empty name, an empty part in the middle, at the end and at the start, and the
  // characters slash and space.
  for (const char* bad : {"", "com..Player", "com.Player.", ".Player", "com/x/Player", "a b"}) {
    Logged l;
    EXPECT_EQ(GameSettings::Parse(std::string(R"({"playerClass":")") + bad + "\"}", l.log).playerClass,
              GameSettings().playerClass)
        << bad;
    EXPECT_EQ(l.errors.size(), 1u) << bad;
  }
}

}  // namespace
}  // namespace Vesmora
