// The desktop preference store: one SQLite file, one table
//   prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)
// in WAL mode with synchronous=FULL, so every committed Set survives a kill or a power loss
// and a write cut short leaves the previous value. QA reads and seeds it with the sqlite3 tool.
// When the file is out of reach (a read-only or full disk, another process holding it) the
// game goes on from a copy in memory and every write tries the file again.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace Vesmora {

namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Saves run on the frame loop: a store locked by another process may cost at most about one
// frame (60 fps), then the write fails and the next save moment tries again.
constexpr int kBusyTimeoutMs = 16;
constexpr const char* kMemoryPath = ":memory:";

// Resets a prepared statement when a use of it ends, however it ends.
class StmtUse final {
 public:
  explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
  ~StmtUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

bool IsDamagedStore(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Why an open failed, and whether the file itself is to blame (then it is moved aside).
struct OpenFailure {
  std::string message;
  bool damaged = false;
};

class SqlitePrefs final : public Prefs {
 public:
  SqlitePrefs(DbPtr db, Log& log) : db_(std::move(db)), log_(log) {}

  enum class Access {
    Write,     // the store itself: created when missing, set up for writing
    Read,      // an existing file only read (no schema set-up)
    Immutable  // read as a file nobody changes: no lock taken, no -shm file needed
  };
  // Opens and checks the store at `path`; nullptr and `failure` filled when it is unusable.
  static std::unique_ptr<SqlitePrefs> Open(const std::string& path, Log& log, OpenFailure& failure,
                                           Access access = Access::Write, int busyMs = kBusyTimeoutMs);

  std::optional<std::string> Get(const std::string& key) override;
  ReadResult Read(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override { return Get(key).has_value(); }
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() override;
  // False (and `keys` partial) when listing failed.
  bool ListKeys(std::vector<std::string>& keys);

 private:
  bool Setup(OpenFailure& failure);
  bool SetupReadOnly(OpenFailure& failure);
  bool Prepare(const char* sql, StmtPtr& out, OpenFailure& failure);
  bool Exec(const char* sql, OpenFailure& failure);
  bool Step(sqlite3_stmt* s, const char* what);
  // Runs `body` between BEGIN IMMEDIATE and COMMIT; rolls back when any step fails.
  template <class Body>
  bool InTransaction(const char* what, Body body);
  void ReportError(const char* what) const;

  DbPtr db_;
  Log& log_;
  StmtPtr begin_, commit_, rollback_, get_, set_, delete_, deleteAll_, keys_;
};

// A file path as an SQLite URI ("file:" and the path, its URI characters escaped) with `query`.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 0xf];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, Log& log, OpenFailure& failure,
                                               Access access, int busyMs) {
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = path;
  switch (access) {
    case Access::Write: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Access::Read: flags |= SQLITE_OPEN_READONLY; break;
    case Access::Immutable:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      name = FileUri(path, "immutable=1");
      break;
  }
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    failure.message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    failure.damaged = IsDamagedStore(rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, busyMs);
  auto store = std::make_unique<SqlitePrefs>(std::move(db), log);
  if (!(access == Access::Write ? store->Setup(failure) : store->SetupReadOnly(failure))) return nullptr;
  return store;
}

bool SqlitePrefs::Exec(const char* sql, OpenFailure& failure) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &err);
  if (rc == SQLITE_OK) return true;
  failure.message = std::string(sql) + ": " + (err ? err : sqlite3_errstr(rc));
  failure.damaged = IsDamagedStore(rc);
  sqlite3_free(err);
  return false;
}

bool SqlitePrefs::Prepare(const char* sql, StmtPtr& out, OpenFailure& failure) {
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  out.reset(s);
  if (rc == SQLITE_OK) return true;
  failure.message = std::string(sql) + ": " + sqlite3_errmsg(db_.get());
  // A prefs table of another shape means the file is not our store.
  failure.damaged = true;
  return false;
}

bool SqlitePrefs::Setup(OpenFailure& failure) {
  // Reading the schema is the first access to the file: a file that is not a database fails here.
  if (!Exec("PRAGMA journal_mode=WAL;", failure)) return false;
  if (!Exec("PRAGMA synchronous=FULL;", failure)) return false;
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);",
            failure))
    return false;
  StmtPtr check;
  if (!Prepare("PRAGMA quick_check;", check, failure)) return false;
  const int rc = sqlite3_step(check.get());
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
  if (verdict == nullptr || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
    failure.message = std::string("integrity check failed: ") +
                      (verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db_.get()));
    failure.damaged = true;
    return false;
  }
  return Prepare("BEGIN IMMEDIATE;", begin_, failure) && Prepare("COMMIT;", commit_, failure) &&
         Prepare("ROLLBACK;", rollback_, failure) &&
         Prepare("SELECT value FROM prefs WHERE key = ?1;", get_, failure) &&
         Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2);", set_, failure) &&
         Prepare("DELETE FROM prefs WHERE key = ?1;", delete_, failure) &&
         Prepare("DELETE FROM prefs;", deleteAll_, failure) &&
         Prepare("SELECT key FROM prefs ORDER BY key;", keys_, failure);
}

bool SqlitePrefs::SetupReadOnly(OpenFailure& failure) {
  return Prepare("SELECT value FROM prefs WHERE key = ?1;", get_, failure) &&
         Prepare("SELECT key FROM prefs ORDER BY key;", keys_, failure);
}

void SqlitePrefs::ReportError(const char* what) const {
  log_.Error(std::string("Prefs: ") + what + " failed: " + sqlite3_errmsg(db_.get()));
}

bool SqlitePrefs::Step(sqlite3_stmt* s, const char* what) {
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  ReportError(what);
  return false;
}

template <class Body>
bool SqlitePrefs::InTransaction(const char* what, Body body) {
  {
    StmtUse begin(begin_.get());
    if (!Step(begin.get(), what)) return false;
  }
  bool ok = body();
  if (ok) {
    StmtUse commit(commit_.get());
    ok = Step(commit.get(), what);
  }
  if (!ok && !sqlite3_get_autocommit(db_.get())) {
    StmtUse rollback(rollback_.get());
    sqlite3_step(rollback.get());
  }
  return ok;
}

std::optional<std::string> SqlitePrefs::Get(const std::string& key) {
  ReadResult r = Read(key);
  if (r.status != ReadStatus::Found) return std::nullopt;
  return std::move(r.value);
}

Prefs::ReadResult SqlitePrefs::Read(const std::string& key) {
  StmtUse use(get_.get());
  sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(use.get());
  if (rc == SQLITE_DONE) return {ReadStatus::Missing, {}};
  if (rc != SQLITE_ROW) {
    ReportError("reading a key");
    return {ReadStatus::Failed, {}};
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
  const int size = sqlite3_column_bytes(use.get(), 0);
  return {ReadStatus::Found, text ? std::string(text, static_cast<size_t>(size)) : std::string()};
}

bool SqlitePrefs::Set(const std::string& key, const std::string& value) {
  // sqlite3 sizes are int: a value past its limit is refused rather than cut.
  if (value.size() > 0x7fffffffu || key.size() > 0x7fffffffu) {
    log_.Error("Prefs: value for \"" + key + "\" is too large to store");
    return false;
  }
  return InTransaction("writing a key", [&] {
    StmtUse use(set_.get());
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return Step(use.get(), "writing a key");
  });
}

void SqlitePrefs::Delete(const std::string& key) {
  InTransaction("deleting a key", [&] {
    StmtUse use(delete_.get());
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(use.get(), "deleting a key");
  });
}

void SqlitePrefs::DeleteAll() {
  InTransaction("deleting all keys", [&] {
    StmtUse use(deleteAll_.get());
    return Step(use.get(), "deleting all keys");
  });
}

std::vector<std::string> SqlitePrefs::Keys() {
  std::vector<std::string> keys;
  ListKeys(keys);
  return keys;
}

bool SqlitePrefs::ListKeys(std::vector<std::string>& keys) {
  StmtUse use(keys_.get());
  int rc;
  while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    const int size = sqlite3_column_bytes(use.get(), 0);
    keys.emplace_back(text ? std::string(text, static_cast<size_t>(size)) : std::string());
  }
  if (rc == SQLITE_DONE) return true;
  ReportError("listing keys");
  return false;
}

// Moves a damaged store (and its write-ahead log) aside as PATH.corrupt-N, N the first free
// number, so nothing the player had is deleted. Returns the new name, empty when it failed.
std::string MoveAside(const std::string& path, Log& log) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    fs::rename(path, target, ec);
    if (ec) {
      log.Error("Prefs: could not move " + path + " aside: " + ec.message());
      return {};
    }
    if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return target;
  }
  log.Error("Prefs: could not move " + path + " aside: too many damaged copies");
  return {};
}

std::unique_ptr<SqlitePrefs> OpenInMemory(Log& log) {
  OpenFailure failure;
  auto store = SqlitePrefs::Open(kMemoryPath, log, failure);
  if (!store) log.Error("Prefs: even the in-memory store failed: " + failure.message);
  return store;
}

// A store file that could not be opened for writing: the game reads and writes a copy in
// memory, and every write tries to open the file again; once it opens, the keys changed in
// memory are written to it. Keys the file held but that could not be read answer Failed.
class DetachedPrefs final : public Prefs {
 public:
  DetachedPrefs(std::string path, std::unique_ptr<SqlitePrefs> memory, bool unread, Log& log)
      : path_(std::move(path)), memory_(std::move(memory)), unread_(unread), log_(log) {}

  std::optional<std::string> Get(const std::string& key) override {
    ReadResult r = Read(key);
    if (r.status != ReadStatus::Found) return std::nullopt;
    return std::move(r.value);
  }
  ReadResult Read(const std::string& key) override {
    if (file_) return file_->Read(key);
    if (unread_ && !changed_.count(key)) return {ReadStatus::Failed, {}};
    return memory_->Read(key);
  }
  bool Set(const std::string& key, const std::string& value) override {
    if (file_) return file_->Set(key, value);
    memory_->Set(key, value);
    changed_[key] = value;
    return Attach();
  }
  bool Has(const std::string& key) override { return Read(key).status == ReadStatus::Found; }
  void Delete(const std::string& key) override {
    if (file_) return file_->Delete(key);
    memory_->Delete(key);
    changed_[key] = std::nullopt;
    Attach();
  }
  void DeleteAll() override {
    if (file_) return file_->DeleteAll();
    memory_->DeleteAll();
    changed_.clear();
    deleteAll_ = true;
    Attach();
  }
  std::vector<std::string> Keys() override { return file_ ? file_->Keys() : memory_->Keys(); }

 private:
  // Opens the file and writes what changed in memory; false while it stays out of reach.
  bool Attach() {
    OpenFailure failure;
    auto file = SqlitePrefs::Open(path_, log_, failure);
    if (!file) {
      log_.Error("Prefs: " + path_ + " is still out of reach (" + failure.message +
                 "); the change is kept in memory");
      return false;
    }
    if (deleteAll_) file->DeleteAll();
    for (const auto& [key, value] : changed_) {
      if (!value) {
        file->Delete(key);
        continue;
      }
      if (!file->Set(key, *value)) return false;  // all of it again at the next write
    }
    log_.Error("Prefs: " + path_ + " is open again; the changes kept in memory are written");
    file_ = std::move(file);
    memory_.reset();
    changed_.clear();
    return true;
  }

  std::string path_;
  std::unique_ptr<SqlitePrefs> memory_;
  std::unique_ptr<SqlitePrefs> file_;
  std::map<std::string, std::optional<std::string>> changed_;  // nullopt: deleted
  bool deleteAll_ = false;
  bool unread_;
  Log& log_;
};

// Every key of an open store copied into `memory`; false when any could not be read.
bool CopyKeys(SqlitePrefs& file, SqlitePrefs& memory) {
  std::vector<std::string> keys;
  if (!file.ListKeys(keys)) return false;
  std::map<std::string, std::string> read;
  for (const std::string& key : keys) {
    Prefs::ReadResult r = file.Read(key);
    if (r.status != Prefs::ReadStatus::Found) return false;
    read.emplace(key, std::move(r.value));
  }
  for (const auto& [key, value] : read) memory.Set(key, value);
  return true;
}

// A lock held by another process may pass: a read at start-up may wait this long for it.
constexpr int kStartReadBusyMs = 1000;

// The file's keys copied into `memory`; false when the file exists but could not be read.
// A plain read first (it waits a moment for another process's lock); then a read of the file
// as it stands, which needs neither a lock nor the -shm file that a folder the game cannot
// write keeps it from making (a store left in WAL mode by a clean quit has none).
bool CopyInto(const std::string& path, SqlitePrefs& memory, Log& log) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return !ec;
  OpenFailure failure;
  if (auto file = SqlitePrefs::Open(path, log, failure, SqlitePrefs::Access::Read, kStartReadBusyMs);
      file && CopyKeys(*file, memory))
    return true;
  log.Error("Prefs: cannot read " + path + " as a store (" +
            (failure.message.empty() ? std::string("a read failed") : failure.message) +
            "); reading the file as it stands");
  OpenFailure still;
  auto file = SqlitePrefs::Open(path, log, still, SqlitePrefs::Access::Immutable);
  if (file && CopyKeys(*file, memory)) return true;
  log.Error("Prefs: cannot read " + path + " at all (" +
            (still.message.empty() ? std::string("a read failed") : still.message) + ")");
  return false;
}

}  // namespace

std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& path, Log& log) {
  OpenFailure failure;
  if (auto store = SqlitePrefs::Open(path, log, failure)) return store;
  if (path == kMemoryPath) {
    log.Error("Prefs: in-memory store failed: " + failure.message);
    return nullptr;
  }
  if (failure.damaged) {
    log.Error("Prefs: " + path + " is not a usable store (" + failure.message + ")");
    const std::string aside = MoveAside(path, log);
    if (!aside.empty()) {
      log.Error("Prefs: moved the damaged store to " + aside + " and started a fresh one");
      OpenFailure again;
      if (auto store = SqlitePrefs::Open(path, log, again)) {
        store->Set(Prefs::kMovedAsideKey, aside);
        return store;
      }
      failure = again;
    }
  }
  log.Error("Prefs: cannot open " + path + " (" + failure.message +
            "); going on from memory and trying again at every write");
  auto memory = OpenInMemory(log);
  if (!memory) return nullptr;
  const bool read = CopyInto(path, *memory, log);
  return std::make_unique<DetachedPrefs>(path, std::move(memory), !read, log);
}

}  // namespace Vesmora
