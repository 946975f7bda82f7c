#pragma once
// Reads a content table's JSON text (an array of record objects, or null for no records) into
// records. Keys match a field exactly or else without regard to case; unknown keys are checked
// for valid JSON and ignored; missing keys keep the record's defaults. The rows of all records
// of one text share one flat buffer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CollectionData.h"
#include "content/CustomActivityReward.h"
#include "content/CustomChallengeReward.h"
#include "content/DailyLevelData.h"
#include "content/Expected.h"
#include "content/LevelData.h"

namespace Vesmora {

class TableReader final {
 public:
  // With fastPath, texts of the plain shipped shape are read by a quick scanner first; the
  // simdjson reader takes everything else. Without it (for comparison in tests and fuzzing)
  // simdjson reads every text.
  explicit TableReader(bool fastPath = true);
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // Each takes the text by reference because it pads the string's buffer for the parser (the
  // text itself is left as it was). On failure the message says what is wrong and where: the
  // byte offset in the text, the record (from 0) and the key.
  Expected<std::vector<LevelData>> ReadLevels(std::string& text);
  // The level records from the start of the text up to the first with the Id `id` once at
  // least `id` different Ids were read (a level table's record for level `id`, unless the
  // table holds fewer levels), leaving the rest of the text unread. Nothing (an empty
  // optional) when the part read is not of the plain shipped shape or no such record is
  // found: ReadLevels then reads the whole text.
  std::optional<std::vector<LevelData>> ReadLevelsUpTo(const std::string& text, int id);
  Expected<std::vector<DailyLevelData>> ReadDaily(std::string& text);
  Expected<std::vector<CollectionData>> ReadCollection(std::string& text);
  Expected<std::vector<CustomChallengeReward>> ReadChallengeRewards(std::string& text);
  Expected<std::vector<CustomActivityReward>> ReadActivityRewards(std::string& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora
