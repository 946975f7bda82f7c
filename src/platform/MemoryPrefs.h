#pragma once
// A preference store held in memory only: what an engine has when no store was handed to it,
// and the store of runs that must leave nothing behind.

#include <map>

#include "platform/Prefs.h"

namespace Vesmora {

class MemoryPrefs final : public Prefs {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override { return values_.count(key) != 0; }
  void Delete(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  std::vector<std::string> Keys() override;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace Vesmora
