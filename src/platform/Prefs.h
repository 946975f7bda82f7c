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
  virtual ~Prefs() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  // False (and the old value kept) when the write failed.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Has(const std::string& key) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() = 0;
};

class Log;

// Opens (creating when needed) the store at `path`; ":memory:" keeps it in memory for tests.
// On a file that cannot be opened or is not a store, logs an error and falls back to memory
// so the game still runs.
std::unique_ptr<Prefs> OpenSqlitePrefs(const std::string& path, Log& log);

}  // namespace Vesmora
