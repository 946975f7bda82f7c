/*
 * Answers preference reads from a map in memory, filled from the file once at construction. A
 * change is made on a copy of that map, the whole store is written from the copy, and memory takes
 * it over only if the write succeeded. A flag set while loading turns later writes away when the
 * file must not be touched.
 */
#include "platform/FilePrefs.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kMaxAsideCopies = 100;

// Moves a damaged store aside under the first free name, so an earlier copy is never lost.
std::string MoveAside(const std::string& path, Log& log) {
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    // Appended piece by piece: GCC 12 takes the one-expression form for an overlapping copy.
    std::string target = path + ".unreadable";
    if (n > 1) target.append(".").append(std::to_string(n));
    std::error_code ec;
    // If the check itself fails, exists returns false and the rename is tried anyway; its own
    // error then ends the search.
    if (fs::exists(target, ec)) continue;
    fs::rename(path, target, ec);
    if (ec) {
      log.Error("Prefs: could not move " + path + " aside: " + ec.message());
      return {};
    }
    return target;
  }
  log.Error("Prefs: could not move " + path + " aside: too many damaged copies");
  return {};
}

// The whole file, or false on any error (a folder in its place, an I/O error).
bool ReadWhole(const std::string& path, std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[8192];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  // fread returns 0 both at the end of the file and on an error, so ferror has to tell them apart
  // before the file is closed.
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

FilePrefs::FilePrefs(std::string path, Log& log, WrittenHook written)
    : path_(std::move(path)), log_(log), written_(std::move(written)) {
  Load();
}

void FilePrefs::Load() {
  std::error_code ec;
  const bool exists = fs::exists(path_, ec);
  if (ec) {
    log_.Error("Prefs: cannot look at " + path_ + ": " + ec.message() + "; keeping nothing on disk");
    unreadable_ = true;
    return;
  }
  if (!exists) return;
  std::string text;
  if (!ReadWhole(path_, text)) {
    log_.Error("Prefs: cannot read " + path_ + "; it is left as it is and nothing is saved");
    unreadable_ = true;
    return;
  }
  // Without exceptions, broken text gives a discarded value, which is no object either: the one
  // test below catches an empty file, cut-off JSON and valid JSON such as [1].
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    const std::string aside = MoveAside(path_, log_);
    if (aside.empty()) {
      unreadable_ = true;  // could not make room: do not write over it
      return;
    }
    log_.Error("Prefs: " + path_ + " is not a preference store; moved it to " + aside + " and started a fresh one");
    // Held in memory only for now; it reaches the new file with the next successful write.
    values_[kMovedAsideKey] = aside;  // the game tells the player, once
    return;
  }
  for (auto& [key, value] : doc.items()) {
    if (value.is_string())
      values_[key] = value.get<std::string>();
    else
      log_.Warning("Prefs: key " + key + " in " + path_ + " is not text; ignored");
  }
}

bool FilePrefs::Write(const std::map<std::string, std::string>& values) {
  if (unreadable_) return false;
  Json doc = Json::object();
  for (const auto& [key, value] : values) doc[key] = value;
  std::string error;
  if (!WriteFileAtomically(path_, doc.dump(), error)) {
    log_.Error("Prefs: " + error);
    return false;
  }
  // Runs before the caller updates values_, so a hook that calls Get still sees the old values.
  if (written_) written_();
  return true;
}

std::optional<std::string> FilePrefs::Get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// After a failed load the map starts empty and no write can fill it, so every key reads as Failed,
// not as Missing: the caller can tell "unknown" from "never saved".
Prefs::ReadResult FilePrefs::Read(const std::string& key) {
  auto it = values_.find(key);
  if (it != values_.end()) return {ReadStatus::Found, it->second};
  return {unreadable_ ? ReadStatus::Failed : ReadStatus::Missing, {}};
}

bool FilePrefs::Set(const std::string& key, const std::string& value) {
  std::map<std::string, std::string> next = values_;
  next[key] = value;
  if (!Write(next)) return false;
  values_.swap(next);
  return true;
}

// An absent key costs no write and no hook call. If the write fails, the key stays in memory as
// well.
void FilePrefs::Delete(const std::string& key) {
  if (!values_.count(key)) return;
  std::map<std::string, std::string> next = values_;
  next.erase(key);
  if (Write(next)) values_.swap(next);
}

void FilePrefs::DeleteAll() {
  if (values_.empty()) return;
  if (Write({})) values_.clear();
}

// Sorted by key, since the map keeps that order.
std::vector<std::string> FilePrefs::Keys() {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace Vesmora
