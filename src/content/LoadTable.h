#pragma once
// The six content tables, read once at start-up from JSON text assets and then shared
// read-only (the debug test panel alone edits a level record in place).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CollectionButtonType.h"
#include "content/CollectionData.h"
#include "content/CustomActivityReward.h"
#include "content/CustomChallengeReward.h"
#include "content/DailyLevelData.h"
#include "content/LevelData.h"
#include "content/OrderedMap.h"

namespace Vesmora {

class Log;
class TableReader;

// Gives the text of a text asset by name, or nothing when it is missing. The game passes
// ResourceLoader::LoadText; tests pass their own texts.
using TableTextProvider = std::function<std::optional<std::string>(const std::string& name)>;

// What LoadData did. On a failure the failed table kept what it held before, and the tables
// after it were not read.
struct TableLoadReport {
  std::vector<std::string> loaded;   // table names read, in order
  std::string failedTable;           // empty when every table loaded
  std::string error;                 // the message written to the log at error level
  std::vector<std::string> skipped;  // tables after the failed one, left as they were
  bool ok() const { return failedTable.empty(); }
};

class LoadTable final {
 public:
  // The asset names, in the order LoadData reads them.
  static constexpr const char* kLevel = "Level";
  static constexpr const char* kSpecialLevel = "SpecialLevel";
  static constexpr const char* kCollection = "Collection";
  static constexpr const char* kDaily = "Daily";
  static constexpr const char* kChallengeReward = "ChallengeReward";
  static constexpr const char* kActivityReward = "ActivityReward";
  // A file every folder of the game's assets holds: how an installed game finds its folder.
  static constexpr const char* kAssetMarker = "tables/Level.json";

  LoadTable(TableTextProvider provider, Log& log);
  ~LoadTable();
  LoadTable(const LoadTable&) = delete;
  LoadTable& operator=(const LoadTable&) = delete;

  // Reads the six tables in order; stops at the first that is missing or malformed, logs why
  // at error level and says so in the report.
  TableLoadReport LoadData();
  // The same in two parts: the tables the first screen needs (Level, Collection), then the
  // others (SpecialLevel, Daily, ChallengeReward, ActivityReward), which the start reads once
  // its first frame is out. A later table is read at the first use of any of them if that
  // comes first; LoadLater then says what that read found. Each part stops at its first
  // failure as LoadData does (a failed first part leaves the later tables unread).
  // `level`: the player's level. Of the level table only the records up to that level's are
  // read then (when the table holds that many), the rest with the later tables; the records
  // read keep their places (a pointer to one stays valid).
  TableLoadReport LoadFirstScreen(int level = 1);
  TableLoadReport LoadLater();
  // The first screen is open: from now on the level table is whole whenever it is asked for.
  void FirstScreenOpened() { firstScreenOpen_ = true; }

  // Walked in table order; a later record with a repeated Id replaced the earlier in its place.
  const OrderedMap<int, LevelData>& levels() const { return Levels().levels_; }
  const OrderedMap<int, LevelData>& specialLevels() const { return Later().specialLevels_; }
  // For the debug test panel, which rewrites the record being played.
  OrderedMap<int, LevelData>& levels() { return Levels().levels_; }
  OrderedMap<int, LevelData>& specialLevels() { return Later().specialLevels_; }
  // Always the four categories Theme, Tube, Ball, BG in that order, each list in table order.
  const OrderedMap<CollectionButtonType, std::vector<CollectionData>>& collectionDatas() const {
    return collectionDatas_;
  }
  const OrderedMap<int, CollectionData>& collectionAllDatas() const { return collectionAllDatas_; }
  const OrderedMap<int, DailyLevelData>& dailyLevelDatas() const { return Later().dailyLevelDatas_; }
  // Absent until a load found at least one record; an empty table keeps the previous list.
  const std::optional<std::vector<CustomChallengeReward>>& ChallengeRewardDatas() const {
    return Later().challengeRewardDatas_;
  }
  const std::optional<std::vector<CustomActivityReward>>& ActivityRewardDatas() const {
    return Later().activityRewardDatas_;
  }
  // The text of the table read last.
  const std::string& json() const { return json_; }

 private:
  enum class Part { All, FirstScreen, Later };
  TableLoadReport Load(Part part);
  // This, with the later tables read if they were still owed (their accessors are const: the
  // tables are read once, whenever that is).
  LoadTable& Later() const;
  // This, with the level table made whole first if the first screen is open and it is not.
  LoadTable& Levels() const;
  // The first part's level records, up to the player's level, or the whole table.
  bool LoadFirstLevels(TableLoadReport& report);
  // The rest of a level table read in part; the records already there keep their places.
  bool LoadRestOfLevels(TableLoadReport& report);
  bool LoadLevels(const char* name, OrderedMap<int, LevelData>& into, TableLoadReport& report);
  // The records of a level table, read and each board checked; nothing when the text or a
  // board is wrong (the report says which).
  std::optional<std::vector<LevelData>> ReadPlayableLevels(const char* name, TableLoadReport& report);
  bool BoardsPlayable(const char* name, const std::vector<LevelData>& levels, TableLoadReport& report);
  bool LoadCollection(TableLoadReport& report);
  bool LoadDaily(TableLoadReport& report);
  bool LoadChallengeRewards(TableLoadReport& report);
  bool LoadActivityRewards(TableLoadReport& report);
  // The table's text into json_, or false (and the failure reported) when it is missing.
  bool FetchText(const char* name, TableLoadReport& report);
  bool Failed(const char* name, const std::string& what, TableLoadReport& report);
  static OrderedMap<CollectionButtonType, std::vector<CollectionData>> EmptyCategories();

  TableTextProvider provider_;
  Log& log_;
  std::unique_ptr<TableReader> reader_;
  OrderedMap<int, LevelData> levels_;
  OrderedMap<int, LevelData> specialLevels_;
  OrderedMap<CollectionButtonType, std::vector<CollectionData>> collectionDatas_;
  OrderedMap<int, CollectionData> collectionAllDatas_;
  OrderedMap<int, DailyLevelData> dailyLevelDatas_;
  std::optional<std::vector<CustomChallengeReward>> challengeRewardDatas_;
  std::optional<std::vector<CustomActivityReward>> activityRewardDatas_;
  std::string json_;
  bool laterOwed_ = false;        // the first part read, the later tables not yet
  int firstLevel_ = 1;            // the player's level, for the first part
  bool levelsInPart_ = false;     // only the level table's first records are read
  bool firstScreenOpen_ = false;
  TableLoadReport laterReport_;  // what the later tables' read found
};

}  // namespace Vesmora
