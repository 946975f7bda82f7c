#pragma once
// A preference store that plays the process being stopped at its k-th write. Two views of one
// store: what the process sees (every write it made) and what would be on the disk after the
// stop (the writes before the k-th, and the k-th too when it is a failing write that the process
// survives). Shared with the test, which reads the disk after the flow has run.

#include <map>
#include <memory>
#include <string>

#include "platform/EngineBackends.h"
#include "platform/Prefs.h"

namespace Vesmora {

struct StoppingStore {
  enum class Stop {
    Kill,  // from the k-th write on, nothing reaches the disk (the process is gone)
    Fail,  // the k-th write fails: the process is told, keeps the old value and goes on
  };
  Stop stop = Stop::Kill;
  int stopAt = 0;  // the write that stops; 0: none does
  int writes = 0;  // writes asked for so far
  std::map<std::string, std::string> disk;
  std::map<std::string, std::string> seen;  // the process's view

  std::string Disk(const std::string& key) const {
    auto it = disk.find(key);
    return it == disk.end() ? std::string() : it->second;
  }
};

class StoppingPrefs final : public Prefs {
 public:
  explicit StoppingPrefs(std::shared_ptr<StoppingStore> store) : s_(std::move(store)) {}

  std::optional<std::string> Get(const std::string& key) override {
    auto it = s_->seen.find(key);
    if (it == s_->seen.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    const int n = ++s_->writes;
    const bool stopped = s_->stopAt > 0 && n >= s_->stopAt;
    if (s_->stop == StoppingStore::Stop::Fail && n == s_->stopAt) return false;
    s_->seen[key] = value;
    if (!stopped || s_->stop == StoppingStore::Stop::Fail) s_->disk[key] = value;
    return true;
  }
  bool Has(const std::string& key) override { return s_->seen.count(key) != 0; }
  void Delete(const std::string& key) override {
    s_->seen.erase(key);
    s_->disk.erase(key);
  }
  void DeleteAll() override {
    s_->seen.clear();
    s_->disk.clear();
  }
  std::vector<std::string> Keys() override {
    std::vector<std::string> out;
    for (const auto& [k, v] : s_->seen) out.push_back(k);
    return out;
  }

  // The engine's preference backend for this store.
  static std::function<std::unique_ptr<Prefs>(const BackendContext&)> Backend(std::shared_ptr<StoppingStore> store) {
    return [store](const BackendContext&) -> std::unique_ptr<Prefs> { return std::make_unique<StoppingPrefs>(store); };
  }

 private:
  std::shared_ptr<StoppingStore> s_;
};

}  // namespace Vesmora
