/*
 * Loads the written tables one after another, proves each board again with the solver and compares
 * keys and rewards with what is expected. One Checker gathers the problem count, board count and
 * proof time across the tables, and CheckTables turns the problem count into its result. A problem
 * does not stop the run: a file that fails to load becomes an empty array, and the checks after it
 * report what is then absent.
 */
#include "ContentCheck.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "BoardSearch.h"
#include "SolverProof.h"

namespace Vesmora::ContentTool {

namespace {

using Json = nlohmann::json;

struct Checker {
  int problems = 0;
  int boards = 0;
  double seconds = 0;

  // Only the first 50 problems are printed, but the rest still count towards the summary and the
  // result.
  void Problem(const std::string& text) {
    ++problems;
    if (problems <= 50) std::cerr << "content-check: " << text << "\n";
  }

  Json Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
      Problem("missing " + file.string());
      return Json::array();
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an array and so
    // is reported by the next test.
    Json j = Json::parse(in, nullptr, false);
    if (!j.is_array()) {
      Problem(file.string() + " is not a JSON array");
      return Json::array();
    }
    return j;
  }

  void Prove(const std::string& what, int height, BallRule rule, int tubes, const Json& rows) {
    ++boards;
    if (!rows.is_array() || rows.empty()) return Problem(what + ": no Rows");
    // Entries that are not numbers make get throw, which ends the whole check through the handler
    // in main.
    const auto r = rows.get<std::vector<std::vector<int>>>();
    const Proof proof = ProveWithSolver(height, rule, tubes, r);
    seconds += proof.seconds;
    optimal += proof.optimal ? 1 : 0;
    if (!proof.solvable) Problem(what + ": not proven solvable (" + proof.problem + ")");
  }
  int optimal = 0;
};

}  // namespace

int CheckTables(const std::filesystem::path& dir) {
  Checker c;
  const Json levels = c.Load(dir / "Level.json");
  std::map<int, Json> byId;
  // A repeated Id keeps its last record. With 7 twice and no 8, the loop below reports 8 as
  // missing.
  for (const Json& l : levels) byId[l.value("Id", 0)] = l;
  const int count = static_cast<int>(levels.size());
  for (int id = 1; id <= std::max(count, 1749); ++id) {
    if (!byId.count(id)) {
      c.Problem("Level " + std::to_string(id) + " missing");
      continue;
    }
    const Json& l = byId[id];
    if (l.value("BottleHeight", 4) != 4) c.Problem("Level " + std::to_string(id) + " not 4 tall");
    c.Prove("Level " + std::to_string(id), 4,
            l.value("LevelType", 0) == 1 ? BallRule::Hidden : BallRule::Plain,
            l.value("BottleCount", 0), l["Rows"]);
  }
  if (byId.count(1)) {
    const auto rows = byId[1]["Rows"].get<std::vector<std::vector<int>>>();
    const auto tubes = TubesFromRows(rows, byId[1].value("BottleCount", 0));
    // The move needs a ball in tube 0, room in tube 1 and matching tops. The tutorial board has
    // {1, 1, 1, 0} and {0, 0, 0}, so it passes.
    const bool ok = tubes.size() >= 2 && !tubes[0].empty() && tubes[1].size() < 4 &&
                    (tubes[1].empty() || tubes[1].back() == tubes[0].back());
    if (!ok) c.Problem("Level 1 does not allow the move from tube 0 to tube 1");
  }

  const Json specials = c.Load(dir / "SpecialLevel.json");
  std::set<int> specialIds;
  int lastSpecial = 0;
  for (const Json& s : specials) {
    const int id = s.value("Id", 0);
    const int h = s.value("BottleHeight", 4);
    specialIds.insert(id);
    // Takes the last record in file order, so the two tests after this loop rely on ascending Ids.
    lastSpecial = id;
    if (h < 5 || h > 8) c.Problem("SpecialLevel " + std::to_string(id) + " height " + std::to_string(h));
    c.Prove("SpecialLevel " + std::to_string(id), h, BallRule::Plain, s.value("BottleCount", 0),
            s["Rows"]);
  }
  for (int id = 5; id <= std::min(lastSpecial, count); id += 5) {
    if (!specialIds.count(id)) c.Problem("SpecialLevel " + std::to_string(id) + " missing");
  }
  // With 2000 levels the last Id must be at least 1996, so 2000 for multiples of five; with 1749
  // levels, 1745 is enough.
  if (lastSpecial < std::min(count, 2000) - 4) c.Problem("SpecialLevel table ends early");

  const Json daily = c.Load(dir / "Daily.json");
  std::set<int> days;
  for (const Json& d : daily) {
    const int id = d.value("Id", 0);
    days.insert(id);
    const bool four = d.value("LevelType", 0) == 1;
    const Json& rows = d["Rows"];
    // Daily records carry no bottle count, so it is taken from the top row's width plus the two
    // empty tubes. This relies on that row having an entry for each filled tube.
    const int tubes = rows.is_array() && !rows.empty() ? static_cast<int>(rows[0].size()) + 2 : 0;
    c.Prove("Daily " + std::to_string(id), four ? 4 : 5, four ? BallRule::Mystery : BallRule::Plain,
            tubes, rows);
  }
  for (int day = 1; day <= 366; ++day) {
    if (!days.count(day)) c.Problem("Daily " + std::to_string(day) + " missing");
  }

  std::set<int> skins;
  for (const Json& s : c.Load(dir / "Collection.json")) {
    const int id = s.value("Id", 0);
    if (id / 1000 < 1 || id / 1000 > 4) c.Problem("skin " + std::to_string(id) + " has no category");
    skins.insert(id);
  }
  for (int id : {1001, 2001, 3001, 4001}) {
    if (!skins.count(id)) c.Problem("default skin " + std::to_string(id) + " missing");
  }
  // These strings must match the ones Generate writes to ChallengeReward.json, character for
  // character and in the same order.
  const char* boxes[] = {"Coin,150", "Coin,150;Tube,1", "Coin,200;Tube,1;Undo,5",
                         "Coin,300;Tube,2;Undo,10"};
  const Json rewards = c.Load(dir / "ChallengeReward.json");
  if (rewards.size() != 4) c.Problem("ChallengeReward needs 4 boxes");
  for (size_t i = 0; i < rewards.size() && i < 4; ++i) {
    if (rewards[i].value("Id", 0) != int(i) + 1 || rewards[i].value("Rewards", "") != boxes[i]) {
      c.Problem("ChallengeReward box " + std::to_string(i + 1) + " is not what the box pays");
    }
  }
  if (c.Load(dir / "ActivityReward.json").empty()) c.Problem("ActivityReward is empty");

  std::cout << "content-check: " << c.boards << " boards proven by " << ProverName() << " in " << c.seconds
            << " s (" << c.optimal << " with a proven shortest solution), " << c.problems
            << " problems\n";
  return c.problems == 0 ? 0 : 1;
}

}  // namespace Vesmora::ContentTool
