/*
 * Builds the table texts from one random generator, handed by reference from builder to builder.
 * Every draw shifts the ones after it, so the order of the calls in MakeTables, and of the draws
 * inside each builder, decides the bytes a seed gives. The two reward tables draw nothing and are
 * the same for every seed.
 */
#include "TableFixtures.h"

#include <nlohmann/json.hpp>

#include <random>

namespace Vesmora::Bench {

namespace {

// Each cell is drawn on its own from 0 to colours - 1, so nothing makes the colours come in equal
// numbers.
nlohmann::json Board(std::mt19937& rng, int height, int colours) {
  nlohmann::json rows = nlohmann::json::array();
  std::uniform_int_distribution<int> colour(0, colours - 1);
  for (int r = 0; r < height; ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (int t = 0; t < colours; ++t) row.push_back(colour(rng));
    rows.push_back(row);
  }
  return rows;
}

std::string Levels(std::mt19937& rng, int count, bool special) {
  nlohmann::json table = nlohmann::json::array();
  for (int i = 1; i <= count; ++i) {
    // Gives 3 to 12 colours, hence rows of that width and 5 to 14 bottles.
    const int colours = 3 + static_cast<int>(rng() % 10);
    const int height = special ? 5 + static_cast<int>(rng() % 4) : 4;
    // LevelType draws only for ordinary levels past 30, where about one in five becomes 1.
    // nlohmann sorts object keys, so BottleCount comes before Id in the text.
    table.push_back({{"Id", special ? i * 5 : i},
                     {"BottleCount", colours + 2},
                     {"BottleHeight", height},
                     {"LevelType", (!special && i > 30 && rng() % 5 == 0) ? 1 : 0},
                     {"Rows", Board(rng, height, colours)},
                     {"StepLimit", -1}});
  }
  return table.dump();
}

std::string Daily(std::mt19937& rng) {
  nlohmann::json table = nlohmann::json::array();
  for (int day = 1; day <= 366; ++day) {
    // Odd days get type 1 with 4 rows, even days type 2 with 5.
    const int type = day % 2 == 1 ? 1 : 2;
    table.push_back({{"Id", day},
                     {"LevelType", type},
                     {"Rows", Board(rng, type == 1 ? 4 : 5, 4 + static_cast<int>(rng() % 9))}});
  }
  return table.dump();
}

std::string Collection(std::mt19937& rng) {
  nlohmann::json table = nlohmann::json::array();
  for (int category = 1; category <= 4; ++category) {
    for (int n = 1; n <= 10; ++n) {
      // The first skin of a category, such as 1001, draws nothing; the others cost 0, 250 or 500.
      const int coin = n == 1 ? -1 : static_cast<int>(rng() % 3) * 250;
      table.push_back({{"Id", category * 1000 + n},
                       {"UnlockLevel", n == 1 ? 0 : static_cast<int>(rng() % 300)},
                       {"UnlockCoin", coin}});
    }
  }
  return table.dump();
}

std::string Rewards(int count) {
  nlohmann::json table = nlohmann::json::array();
  for (int i = 1; i <= count; ++i) {
    // For i = 2 this gives Num 10 and "Coin,200;Undo,2".
    table.push_back({{"Id", i}, {"Num", i * 5}, {"Rewards", "Coin," + std::to_string(i * 100) + ";Undo,2"}});
  }
  return table.dump();
}

}  // namespace

std::map<std::string, std::string> MakeTables(unsigned seed) {
  std::mt19937 rng(seed);
  std::map<std::string, std::string> tables;
  tables["Level"] = Levels(rng, 2000, false);
  tables["SpecialLevel"] = Levels(rng, 400, true);
  tables["Collection"] = Collection(rng);
  tables["Daily"] = Daily(rng);
  tables["ChallengeReward"] = Rewards(4);
  tables["ActivityReward"] = Rewards(6);
  return tables;
}

}  // namespace Vesmora::Bench
