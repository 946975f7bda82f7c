/*
 * Turns the text of six JSON tables into plain records, one table after another. Each text comes
 * from the provider, is parsed whole into a document tree and is then walked object by object.
 * Keys match whatever their letter case, unknown keys are skipped, and absent ones leave the
 * record's defaults. A missing table, malformed text or a value that cannot convert throws and
 * ends the whole load.
 */
#include "NlohmannTables.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Vesmora::Bench {

namespace {

using Json = nlohmann::json;

// The exact compare comes first, so a key in the usual spelling never reaches the letter loop;
// "bottlecount" still matches "BottleCount" there.
bool KeyIs(std::string_view key, std::string_view name) {
  if (key == name) return true;
  if (key.size() != name.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    // tolower takes only unsigned char values or EOF, so a key byte above 127 needs the cast where
    // char is signed.
    if (std::tolower(static_cast<unsigned char>(key[i])) !=
        std::tolower(static_cast<unsigned char>(name[i]))) {
      return false;
    }
  }
  return true;
}

// Null gives no rows at all, which stays distinct from [], an empty list. A null inside the list
// iterates as empty, so [[0,1],null] gives a row of two and a row of none.
PlainRows ReadRows(const Json& value) {
  if (value.is_null()) return std::nullopt;
  std::vector<std::vector<int>> rows;
  rows.reserve(value.size());
  for (const Json& row : value) {
    std::vector<int>& out = rows.emplace_back();
    out.reserve(row.size());
    for (const Json& item : row) out.push_back(item.get<int>());
  }
  return rows;
}

// A provider with no text is an error here, while the text "null" parses to a null value that the
// readers accept as an empty table.
Json Parse(const TableTextProvider& provider, const char* name) {
  std::optional<std::string> text = provider(name);
  if (!text) throw std::runtime_error(std::string("missing table ") + name);
  return Json::parse(*text);
}

OrderedMap<int, PlainLevel> Levels(const Json& table) {
  OrderedMap<int, PlainLevel> map;
  if (table.is_null()) return map;
  map.reserve(table.size());
  for (const Json& object : table) {
    PlainLevel level;
    for (const auto& [key, value] : object.items()) {
      if (KeyIs(key, "Id")) level.Id = value.get<int>();
      else if (KeyIs(key, "BottleCount")) level.BottleCount = value.get<int>();
      else if (KeyIs(key, "BottleHeight")) level.BottleHeight = value.get<int>();
      else if (KeyIs(key, "LevelType")) level.LevelType = value.get<int>();
      else if (KeyIs(key, "StepLimit")) level.StepLimit = value.get<int>();
      else if (KeyIs(key, "Rows")) level.Rows = ReadRows(value);
    }
    // Filed only after the key loop, since Id may come anywhere in the object; one without an Id
    // goes under 0.
    map.insert_or_assign(level.Id, std::move(level));
  }
  return map;
}

OrderedMap<int, PlainDaily> Daily(const Json& table) {
  OrderedMap<int, PlainDaily> map;
  if (table.is_null()) return map;
  for (const Json& object : table) {
    PlainDaily daily;
    for (const auto& [key, value] : object.items()) {
      if (KeyIs(key, "Id")) daily.Id = value.get<int>();
      else if (KeyIs(key, "LevelType")) daily.LevelType = value.get<int>();
      else if (KeyIs(key, "Rows")) daily.Rows = ReadRows(value);
    }
    map.insert_or_assign(daily.Id, std::move(daily));
  }
  return map;
}

void Skins(const Json& table, PlainTables& into) {
  // Done before the null check, so the four category lists exist even for a null table.
  into.collectionDatas.assign(4, {});
  into.collectionAllDatas.clear();
  if (table.is_null()) return;
  for (const Json& object : table) {
    PlainSkin skin;
    for (const auto& [key, value] : object.items()) {
      if (KeyIs(key, "Id")) skin.Id = value.get<int>();
      else if (KeyIs(key, "UnlockLevel")) skin.UnlockLevel = value.get<int>();
      else if (KeyIs(key, "UnlockCoin")) skin.UnlockCoin = value.get<int>();
    }
    into.collectionAllDatas.insert_or_assign(skin.Id, skin);
    // The thousands of the Id give the category: 2007 / 1000.0 floors to 2 and lands in list 1.
    // Ids outside 1000 to 4999 throw before the index is used.
    const int category = static_cast<int>(std::floor(skin.Id / 1000.0));
    if (category < 1 || category > 4) throw std::runtime_error("bad skin category");
    into.collectionDatas[category - 1].push_back(skin);
  }
}

void Rewards(const Json& table, std::optional<std::vector<PlainReward>>& into) {
  // Both null and [] leave the target untouched, so in fresh tables it stays unset instead of
  // holding an empty list.
  if (table.is_null() || table.empty()) return;
  std::vector<PlainReward> list;
  for (const Json& object : table) {
    PlainReward reward;
    // A null Rewards is passed over because get<std::string>() throws on null; the field stays
    // unset.
    for (const auto& [key, value] : object.items()) {
      if (KeyIs(key, "Id")) reward.Id = value.get<int>();
      else if (KeyIs(key, "Num")) reward.Num = value.get<int>();
      else if (KeyIs(key, "Rewards") && !value.is_null()) reward.Rewards = value.get<std::string>();
    }
    list.push_back(std::move(reward));
  }
  into = std::move(list);
}

}  // namespace

PlainTables LoadWithNlohmann(const TableTextProvider& provider) {
  PlainTables tables;
  tables.levels = Levels(Parse(provider, "Level"));
  tables.specialLevels = Levels(Parse(provider, "SpecialLevel"));
  Skins(Parse(provider, "Collection"), tables);
  tables.dailyLevelDatas = Daily(Parse(provider, "Daily"));
  Rewards(Parse(provider, "ChallengeReward"), tables.challengeRewards);
  Rewards(Parse(provider, "ActivityReward"), tables.activityRewards);
  return tables;
}

}  // namespace Vesmora::Bench
