#pragma once
// The key-value preference store. The desktop store is a SQLite file with one table
// prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL); every write is one transaction, so a kill
// at any moment leaves the old value or the new one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vesmora {

class Prefs {
 public:
  // Set in a fresh store that replaced a damaged one moved aside: the name it was moved to.
  // The game tells the player once and deletes it.
  static constexpr const char* kMovedAsideKey = "Prefs.MovedAside";

  virtual ~Prefs() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;

  enum class ReadStatus { Found, Missing, Failed };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string value;
  };
  // As Get, but tells a key that is not set from one that could not be read (an I/O error, a
  // store locked by another process): a failed read must never be taken for "not set".
  virtual ReadResult Read(const std::string& key) {
    std::optional<std::string> v = Get(key);
    return v ? ReadResult{ReadStatus::Found, std::move(*v)} : ReadResult{};
  }
  // False (and the old value kept) when the write failed.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Has(const std::string& key) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() = 0;
};

class Log;

// Opens (creating when needed) the store at `path`; ":memory:" keeps it in memory for tests.
// A file that is not a store is moved aside and a fresh one started. A file that cannot be
// opened for writing (a read-only or full disk, a lock) is read into memory where it can be;
// the game goes on from memory, every Set answers false while the file is out of reach and
// tries to open it again, and writes what was kept in memory once it opens.
std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& path, Log& log);

}  // namespace Vesmora
