/*
 * Loads six game tables from their texts, checking boards and skin categories before storing
 * anything from a table. A load runs whole or in two parts: the first screen's tables, with the
 * level table read only as far as needed, then the rest on demand. Every table goes through the
 * same steps: fetch its text into the shared json_, parse that with the reader, check, store. A
 * fetch overwrites json_, so a table must be parsed before the next is fetched. The first failure
 * ends the run and is logged and reported.
 */
#include "content/LoadTable.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/BoardCheck.h"
#include "content/TableReader.h"
#include "platform/Log.h"

namespace Vesmora {

namespace {

// Records keyed by Id, in table order, a repeated Id replacing the earlier record in place.
template <class R>
OrderedMap<int, R> ById(std::vector<R>& records) {
  OrderedMap<int, R> map;
  map.reserve(records.size());
  // The records are moved out, so the caller's vector must not be read for its contents
  // afterwards.
  for (R& record : records) map.insert_or_assign(record.Id, std::move(record));
  return map;
}

std::string RecordName(size_t index, int id) {
  return "record " + std::to_string(index) + " (from 0), Id " + std::to_string(id);
}

}  // namespace

LoadTable::LoadTable(TableTextProvider provider, Log& log)
    : provider_(std::move(provider)),
      log_(log),
      reader_(std::make_unique<TableReader>()),
      collectionDatas_(EmptyCategories()) {}

// Defined where TableReader is a complete type, which destroying the unique_ptr requires.
LoadTable::~LoadTable() = default;

TableLoadReport LoadTable::LoadData() { return Load(Part::All); }

TableLoadReport LoadTable::LoadFirstScreen(int level) {
  firstLevel_ = level;
  // While this is false, Levels() answers from a partly read level table without starting the
  // later load.
  firstScreenOpen_ = false;
  const TableLoadReport report = Load(Part::FirstScreen);
  // A failed first part owes nothing: Later() then loads no tables and LoadLater() returns the
  // blank report set below.
  laterOwed_ = report.ok();
  laterReport_ = {};
  return report;
}

// Returns the stored report of the one later run, so repeated calls give the same answer without
// loading again.
TableLoadReport LoadTable::LoadLater() {
  Later();
  return laterReport_;
}

LoadTable& LoadTable::Later() const {
  auto& self = const_cast<LoadTable&>(*this);
  if (self.laterOwed_) {
    // Cleared before loading, so a call to Later() from within the load does not start it again,
    // and a failed load is not retried.
    self.laterOwed_ = false;
    self.laterReport_ = self.Load(Part::Later);
  }
  return self;
}

LoadTable& LoadTable::Levels() const {
  // Completing the level table runs the whole later part, so the other later tables are loaded
  // with it.
  if (firstScreenOpen_ && levelsInPart_) Later();
  return const_cast<LoadTable&>(*this);
}

bool LoadTable::LoadFirstLevels(TableLoadReport& report) {
  if (!FetchText(kLevel, report)) return false;
  std::optional<std::vector<LevelData>> first = reader_->ReadLevelsUpTo(json_, firstLevel_);
  // This route fetches the text a second time through LoadLevels.
  if (!first) return LoadLevels(kLevel, levels_, report);  // the whole table, as LoadData reads it
  // Only the records read so far are checked here; the others are checked when the rest is loaded.
  if (!BoardsPlayable(kLevel, *first, report)) return false;
  // Room for every record of the whole table (each is an object: no more than its braces), so
  // adding the rest later moves none of these.
  const size_t most = static_cast<size_t>(std::count(json_.begin(), json_.end(), '{'));
  OrderedMap<int, LevelData> levels;
  levels.reserve(std::max(most, first->size()));
  for (LevelData& level : *first) levels.insert_or_assign(level.Id, std::move(level));
  levels_ = std::move(levels);
  levelsInPart_ = true;
  return true;
}

bool LoadTable::LoadRestOfLevels(TableLoadReport& report) {
  // Cleared before the read: if that fails it is not tried again, and levels_ still holds the
  // first records.
  levelsInPart_ = false;
  std::optional<std::vector<LevelData>> records = ReadPlayableLevels(kLevel, report);
  if (!records) return false;
  // In table order after the first records, which keep their places (and take a repeated
  // Id's later record, as a whole read does).
  for (LevelData& level : *records) levels_.insert_or_assign(level.Id, std::move(level));
  return true;
}

TableLoadReport LoadTable::Load(Part part) {
  TableLoadReport report;
  using Step = bool (*)(LoadTable&, TableLoadReport&);
  struct Table {
    const char* name;
    bool firstScreen;  // the first screen needs it (a level's board and its skins)
    Step step;
  };
  // The order here is the load order, and so the order of names in the report.
  static constexpr std::array<Table, 6> kTables{{
      {kLevel, true, [](LoadTable& t, TableLoadReport& r) { return t.LoadLevels(kLevel, t.levels_, r); }},
      {kSpecialLevel, false,
       [](LoadTable& t, TableLoadReport& r) {
         return t.LoadLevels(kSpecialLevel, t.specialLevels_, r);
       }},
      {kCollection, true, [](LoadTable& t, TableLoadReport& r) { return t.LoadCollection(r); }},
      {kDaily, false, [](LoadTable& t, TableLoadReport& r) { return t.LoadDaily(r); }},
      {kChallengeReward, false, [](LoadTable& t, TableLoadReport& r) { return t.LoadChallengeRewards(r); }},
      {kActivityReward, false, [](LoadTable& t, TableLoadReport& r) { return t.LoadActivityRewards(r); }},
  }};
  // A full load reads every table itself, so nothing is left owing from an earlier partial one.
  if (part == Part::All) laterOwed_ = levelsInPart_ = false;
  // The rest of a level table read in part comes first among the later tables.
  if (part == Part::Later && levelsInPart_ && LoadRestOfLevels(report)) report.loaded.emplace_back(kLevel);
  for (const Table& table : kTables) {
    // FirstScreen takes the tables marked true, Later those marked false, and All takes both.
    if (part != Part::All && table.firstScreen != (part == Part::FirstScreen)) continue;
    // After a failure the remaining tables of this part are named as skipped without being
    // fetched. If the rest of the levels failed just above, that is all four later tables.
    if (!report.ok()) {
      report.skipped.emplace_back(table.name);
      continue;
    }
    // This compares pointers, not characters; it works because the entry's name was set from
    // kLevel itself.
    const bool read = part == Part::FirstScreen && table.name == kLevel ? LoadFirstLevels(report)
                                                                        : table.step(*this, report);
    if (read) report.loaded.emplace_back(table.name);
  }
  return report;
}

bool LoadTable::LoadLevels(const char* name, OrderedMap<int, LevelData>& into,
                           TableLoadReport& report) {
  std::optional<std::vector<LevelData>> records = ReadPlayableLevels(name, report);
  if (!records) return false;
  // Reached only once every board has passed, so a failed load leaves the previous table in place.
  into = ById(*records);
  return true;
}

std::optional<std::vector<LevelData>> LoadTable::ReadPlayableLevels(const char* name, TableLoadReport& report) {
  if (!FetchText(name, report)) return std::nullopt;
  auto records = reader_->ReadLevels(json_);
  if (!records) {
    Failed(name, records.error(), report);
    return std::nullopt;
  }
  if (!BoardsPlayable(name, records.value(), report)) return std::nullopt;
  return std::move(records.value());
}

bool LoadTable::BoardsPlayable(const char* name, const std::vector<LevelData>& levels, TableLoadReport& report) {
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelData& level = levels[i];
    const std::string problem = BoardProblem(level.Rows, level.BottleCount, level.BottleHeight);
    // One bad board refuses the whole table, and the message names the first one found.
    if (!problem.empty()) return Failed(name, RecordName(i, level.Id) + ": " + problem, report);
  }
  return true;
}

bool LoadTable::LoadCollection(TableLoadReport& report) {
  if (!FetchText(kCollection, report)) return false;
  auto records = reader_->ReadCollection(json_);
  if (!records) return Failed(kCollection, records.error(), report);
  // Both collections are built aside and stored together at the end, so a bad skin leaves the old
  // ones untouched and in step.
  auto byCategory = EmptyCategories();
  OrderedMap<int, CollectionData> all;
  const std::vector<CollectionData>& skins = records.value();
  all.reserve(skins.size());
  for (size_t i = 0; i < skins.size(); ++i) {
    const CollectionData& skin = skins[i];
    // Id 2001 gives 2.001, so category 2. Ids 999 and 5000 give 0 and 5 and are refused.
    const double category = std::floor(skin.Id / 1000.0);
    if (!(category >= 1 && category <= 4)) {
      return Failed(kCollection,
                    RecordName(i, skin.Id) + ": its category " + std::to_string(static_cast<long long>(category)) +
                        " is not 1 to 4",
                    report);
    }
    // A repeated Id replaces the earlier entry here, while the category's list keeps both.
    all.insert_or_assign(skin.Id, skin);
    // The result of find is used unchecked: the range test admits only 1 to 4, and EmptyCategories
    // has made an entry for each.
    byCategory.find(static_cast<CollectionButtonType>(static_cast<int>(category)))
        ->push_back(skin);
  }
  collectionDatas_ = std::move(byCategory);
  collectionAllDatas_ = std::move(all);
  return true;
}

bool LoadTable::LoadDaily(TableLoadReport& report) {
  if (!FetchText(kDaily, report)) return false;
  auto records = reader_->ReadDaily(json_);
  if (!records) return Failed(kDaily, records.error(), report);
  for (size_t i = 0; i < records.value().size(); ++i) {
    const DailyLevelData& day = records.value()[i];
    // Tube count and height are derived, not stored: a first row of 10 entries with LevelType 1 is
    // checked as 12 tubes of 4.
    const std::string problem = BoardProblem(day.Rows, day.TubeCount(), day.TubeHeight());
    if (!problem.empty()) return Failed(kDaily, RecordName(i, day.Id) + ": " + problem, report);
  }
  dailyLevelDatas_ = ById(records.value());
  return true;
}

bool LoadTable::LoadChallengeRewards(TableLoadReport& report) {
  if (!FetchText(kChallengeReward, report)) return false;
  auto records = reader_->ReadChallengeRewards(json_);
  if (!records) return Failed(kChallengeReward, records.error(), report);
  // An empty table keeps the rewards already held, yet still counts as loaded.
  if (!records.value().empty()) challengeRewardDatas_ = std::move(records).value();
  return true;
}

bool LoadTable::LoadActivityRewards(TableLoadReport& report) {
  if (!FetchText(kActivityReward, report)) return false;
  auto records = reader_->ReadActivityRewards(json_);
  if (!records) return Failed(kActivityReward, records.error(), report);
  // As with the challenge rewards, an empty list replaces nothing and is still a success.
  if (!records.value().empty()) activityRewardDatas_ = std::move(records).value();
  return true;
}

bool LoadTable::FetchText(const char* name, TableLoadReport& report) {
  // Having no provider is treated like a missing asset, so it ends in the same reported failure.
  std::optional<std::string> text = provider_ ? provider_(name) : std::nullopt;
  if (!text) return Failed(name, "the text asset is missing", report);
  json_ = std::move(*text);
  return true;
}

// The constant false lets a loading step record its failure and leave in one return statement.
bool LoadTable::Failed(const char* name, const std::string& what, TableLoadReport& report) {
  report.failedTable = name;
  report.error = std::string("Table ") + name + ": " + what;
  log_.Error(report.error);
  return false;
}

OrderedMap<CollectionButtonType, std::vector<CollectionData>> LoadTable::EmptyCategories() {
  OrderedMap<CollectionButtonType, std::vector<CollectionData>> categories;
  // Each category gets a list even if no skin belongs to it, so a lookup by category finds an
  // empty list rather than nothing.
  for (auto type : {CollectionButtonType::Theme, CollectionButtonType::Tube,
                    CollectionButtonType::Ball, CollectionButtonType::BG}) {
    categories.insert_or_assign(type, {});
  }
  return categories;
}

}  // namespace Vesmora
