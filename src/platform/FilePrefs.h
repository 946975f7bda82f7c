#pragma once
// A preference store kept as one JSON object in a file, for platforms without SQLite (the
// browser, where the file lives on a file system that a sync hook copies into the browser's
// storage after every write). Every write goes to a temporary file that then replaces the
// store, so the file holds the old values or the new ones, never half of each.

#include <functional>
#include <map>
#include <memory>

#include "platform/Prefs.h"

namespace Vesmora {

class Log;

class FilePrefs final : public Prefs {
 public:
  // Called after every write that reached the file.
  using WrittenHook = std::function<void()>;

  // Reads the store at `path` (none yet is an empty store). A file that is not a store is
  // moved aside as PATH.unreadable (then .unreadable.2 and so on) and a fresh one started. A
  // file that exists but cannot be read is never written over: reads of it fail, and every
  // write answers false, so what the player had is not replaced by a blank record.
  FilePrefs(std::string path, Log& log, WrittenHook written = {});

  std::optional<std::string> Get(const std::string& key) override;
  ReadResult Read(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override { return values_.count(key) != 0; }
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() override;

 private:
  void Load();
  bool Write(const std::map<std::string, std::string>& values);

  std::string path_;
  Log& log_;
  WrittenHook written_;
  std::map<std::string, std::string> values_;
  bool unreadable_ = false;  // the file is there but could not be read: hands off
};

}  // namespace Vesmora
