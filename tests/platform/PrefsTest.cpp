#include "platform/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/Log.h"

#include "support/TempDir.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dir_ = temp_.Path();
    path_ = (dir_ / "prefs.sqlite3").string();
    log_.SetEcho(false);
    log_.AddSink([this](const LogRecord& r) {
      if (r.kind == LogKind::Error) errors_.push_back(r.text);
    });
  }

  // Runs SQL on the file the way QA does with the sqlite3 tool; returns the first column of
  // the first row.
  std::string Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    // Creates the database when the file does not exist yet, which lets a test lay down its own
    // schema before the store opens.
    EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    std::string first;
    char* err = nullptr;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int n, char** values, char**) {
          auto* s = static_cast<std::string*>(out);
          // SQL NULL arrives as a null pointer, which must not be assigned to a std::string.
          if (s->empty() && n > 0 && values[0]) *s = values[0];
          return 0;
        },
        &first, &err);
    EXPECT_EQ(err, nullptr) << (err ? err : "");
    // The message was allocated by SQLite and must be released by it; a null pointer is accepted.
    sqlite3_free(err);
    sqlite3_close(db);
    return first;
  }

  void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when this returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir temp_{"prefs"};  // removed last, after what the test left open in it
  fs::path dir_;
  std::string path_;
  Log log_;
  std::vector<std::string> errors_;
};

TEST_F(PrefsTest, ValuesSurviveReopenAndAllOperationsWork) {
  const std::string big(300000, 'x');
  // The explicit length keeps the zero byte; without it the string would stop after "a".
  const std::string withNul("a\0b", 3);
  {
    // The inner scope closes this store, so the checks after it read what reached the file.
    auto prefs = OpenSqlitePrefs(path_, log_);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->Get("PlayerData").has_value());
    EXPECT_TRUE(prefs->Set("PlayerData", "{\"Coin\":1}"));
    EXPECT_TRUE(prefs->Set("PlayerData", "{\"Coin\":2}"));  // replaces
    EXPECT_TRUE(prefs->Set("big", big));
    EXPECT_TRUE(prefs->Set("nul", withNul));
    EXPECT_TRUE(prefs->Set("empty", ""));
    EXPECT_TRUE(prefs->Set("gone", "1"));
    prefs->Delete("gone");
    prefs->Delete("never-there");
  }
  auto prefs = OpenSqlitePrefs(path_, log_);
  EXPECT_EQ(prefs->Get("PlayerData"), "{\"Coin\":2}");
  EXPECT_EQ(prefs->Get("big"), big);
  EXPECT_EQ(prefs->Get("nul"), withNul);
  // An empty value counts as present and differs from a missing key.
  EXPECT_EQ(prefs->Get("empty"), "");
  EXPECT_TRUE(prefs->Has("empty"));
  EXPECT_FALSE(prefs->Has("gone"));
  // Keys come back sorted by byte value, so the capital P stands before the lowercase names.
  EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"PlayerData", "big", "empty", "nul"}));
  prefs->DeleteAll();
  EXPECT_TRUE(prefs->Keys().empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, FileIsPlainSqliteTableQaCanReadAndSeed) {
  {
    auto prefs = OpenSqlitePrefs(path_, log_);
    ASSERT_TRUE(prefs->Set("PlayerData", "{}"));
  }
  // SQLite keeps the text of the column list as it was written, so even a change of spacing there
  // fails this check.
  EXPECT_EQ(Sql("SELECT sql FROM sqlite_master WHERE type='table';"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  EXPECT_EQ(Sql("SELECT count(*) FROM sqlite_master WHERE type='table';"), "1");
  // WAL mode is stored in the database file, which is why a separate connection sees it.
  EXPECT_EQ(Sql("PRAGMA journal_mode;"), "wal");
  EXPECT_EQ(Sql("SELECT value FROM prefs WHERE key='PlayerData';"), "{}");

  Sql("INSERT OR REPLACE INTO prefs VALUES('PlayerData', '{\"Coin\":500}');");
  auto prefs = OpenSqlitePrefs(path_, log_);
  EXPECT_EQ(prefs->Get("PlayerData"), "{\"Coin\":500}");
}

TEST_F(PrefsTest, FailedWriteKeepsOldValueAndStoreStaysUsable) {
  auto prefs = OpenSqlitePrefs(path_, log_);
  ASSERT_TRUE(prefs->Set("k", "old"));
  // A trigger refusing one write stands in for any failure inside the transaction.
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.value = 'bad' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  // The trigger aborts the insert, so Set must answer false and leave the old row in place.
  EXPECT_FALSE(prefs->Set("k", "bad"));
  EXPECT_EQ(prefs->Get("k"), "old");
  ASSERT_FALSE(errors_.empty());
  // SQLite's own message has to reach the log, not just the fact that the write failed.
  EXPECT_NE(errors_.back().find("refused"), std::string::npos);
  // The failed transaction was rolled back, so the next one starts cleanly.
  EXPECT_TRUE(prefs->Set("k", "new"));
  // A second handle reads the file, which proves that the new value was committed.
  EXPECT_EQ(OpenSqlitePrefs(path_, log_)->Get("k"), "new");
}

TEST_F(PrefsTest, FileThatIsNotAStoreIsMovedAsideAndAFreshOneStarts) {
  const std::string junk = "this is not a database, it is a text file of some length.......";
  WriteFile(path_, junk);
  {
    auto prefs = OpenSqlitePrefs(path_, log_);
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->Get("PlayerData").has_value());
    EXPECT_EQ(prefs->Get(Prefs::kMovedAsideKey), path_ + ".corrupt-1") << "so the game can say so";
    EXPECT_TRUE(prefs->Set("PlayerData", "fresh"));
  }
  EXPECT_FALSE(errors_.empty());
  EXPECT_EQ(ReadFile(path_ + ".corrupt-1"), junk);  // nothing of the player's is deleted
  EXPECT_EQ(OpenSqlitePrefs(path_, log_)->Get("PlayerData"), "fresh");

  // A second damaged file takes the next free name.
  fs::remove(path_ + "-wal");
  fs::remove(path_ + "-shm");
  WriteFile(path_, junk + "2");
  OpenSqlitePrefs(path_, log_);
  EXPECT_EQ(ReadFile(path_ + ".corrupt-2"), junk + "2");
  EXPECT_EQ(ReadFile(path_ + ".corrupt-1"), junk);
}

TEST_F(PrefsTest, DatabaseWithAnotherPrefsShapeIsMovedAside) {
  // A valid database whose table has the right name but lacks the key and value columns.
  Sql("CREATE TABLE prefs(name TEXT, data BLOB);");
  auto prefs = OpenSqlitePrefs(path_, log_);
  ASSERT_TRUE(prefs);
  EXPECT_TRUE(prefs->Set("k", "v"));
  EXPECT_EQ(prefs->Get("k"), "v");
  EXPECT_TRUE(fs::exists(path_ + ".corrupt-1"));
}

TEST_F(PrefsTest, UnopenablePathGoesOnFromMemoryAndWritesOnceItOpens) {
  const std::string path = (dir_ / "missing-folder" / "prefs.sqlite3").string();
  auto prefs = OpenSqlitePrefs(path, log_);
  ASSERT_TRUE(prefs);
  EXPECT_FALSE(errors_.empty());
  EXPECT_FALSE(prefs->Set("k", "v")) << "a write that reached no file is not answered as done";
  EXPECT_EQ(prefs->Get("k"), "v");
  // The store does not create the missing parent folder itself.
  EXPECT_FALSE(fs::exists(dir_ / "missing-folder"));
  // The folder appears: the next write opens the file and writes what memory kept too.
  fs::create_directories(dir_ / "missing-folder");
  // This write must also carry k, which so far exists in memory alone.
  EXPECT_TRUE(prefs->Set("k2", "v2"));
  prefs.reset();
  auto reopened = OpenSqlitePrefs(path, log_);
  EXPECT_EQ(reopened->Get("k"), "v");
  EXPECT_EQ(reopened->Get("k2"), "v2");
}

TEST_F(PrefsTest, AFileThatExistsButCannotBeReadReadsAsFailedNotMissing) {
  fs::create_directories(path_);  // something is there, and it is no readable store
  auto prefs = OpenSqlitePrefs(path_, log_);
  ASSERT_TRUE(prefs);
  // Failed is kept apart from missing, so a caller does not take an unreadable store for a new
  // player's empty one.
  EXPECT_EQ(prefs->Read("PlayerData").status, Prefs::ReadStatus::Failed);
  EXPECT_TRUE(fs::is_directory(path_)) << "nothing is moved or deleted";
}

TEST_F(PrefsTest, AStoreLockedByAnotherProcessFailsTheWriteAndTheNextOneGoesThrough) {
  auto prefs = OpenSqlitePrefs(path_, log_);
  ASSERT_TRUE(prefs->Set("k", "old"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once and holds it until the COMMIT below. In WAL mode
  // readers can go on meanwhile.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('x','y');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_FALSE(prefs->Set("k", "new"));
  EXPECT_EQ(prefs->Read("k").status, Prefs::ReadStatus::Found) << "readers are not blocked";
  ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The same handle must recover once the lock is gone, without being reopened.
  EXPECT_TRUE(prefs->Set("k", "new"));
  EXPECT_EQ(prefs->Get("k"), "new");
}

// Runs `body` in a child process that cannot write the test's folder: as an unprivileged
// user when the test runs as root (who may write anywhere). Its exit code, or -1.
int InAChildThatCannotWrite(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
          setresuid(kNobody, kNobody, kNobody) != 0)
        _exit(90);
    }
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A store left in WAL mode by a clean quit has no -shm file, and a read-only folder keeps a
// reader from making one: the record is read all the same, and writes answer false.
TEST_F(PrefsTest, AStoreInAFolderTheGameCannotWriteIsStillRead) {
  {
    auto prefs = OpenSqlitePrefs(path_, log_);
    ASSERT_TRUE(prefs->Set("PlayerData", R"({"CurrentLevel":77})"));
  }
  ASSERT_EQ(Sql("PRAGMA journal_mode;"), "wal");
  ASSERT_FALSE(fs::exists(path_ + "-shm"));
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const int code = InAChildThatCannotWrite([this] {
    Log log;
    log.SetEcho(false);
    auto prefs = OpenSqlitePrefs(path_, log);
    if (!prefs) return 1;
    const Prefs::ReadResult r = prefs->Read("PlayerData");
    if (r.status != Prefs::ReadStatus::Found || r.value != R"({"CurrentLevel":77})") return 2;
    if (prefs->Set("PlayerData", "{}")) return 3;  // the folder cannot take it
    return 0;
  });
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(code, 0) << "1: no store, 2: the record was not read, 3: a write claimed to succeed";
  EXPECT_EQ(OpenSqlitePrefs(path_, log_)->Get("PlayerData"), R"({"CurrentLevel":77})");
}

// Another process holds the whole file (exclusive locking) while the game starts: the record
// is read from the file as it stands, and play goes on from memory.
TEST_F(PrefsTest, AStoreLockedAtStartIsStillRead) {
  {
    auto prefs = OpenSqlitePrefs(path_, log_);
    ASSERT_TRUE(prefs->Set("PlayerData", R"({"CurrentLevel":77})"));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto prefs = OpenSqlitePrefs(path_, log_);
  ASSERT_TRUE(prefs);
  const Prefs::ReadResult r = prefs->Read("PlayerData");
  EXPECT_EQ(r.status, Prefs::ReadStatus::Found);
  EXPECT_EQ(r.value, R"({"CurrentLevel":77})");
  EXPECT_FALSE(prefs->Set("k", "v")) << "the lock is still held";
  ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(prefs->Set("k", "v")) << "written once the file is free";
  EXPECT_EQ(OpenSqlitePrefs(path_, log_)->Get("PlayerData"), R"({"CurrentLevel":77})");
}

}  // namespace
}  // namespace Vesmora
