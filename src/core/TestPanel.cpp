/*
 * Lets a tester change the win coin slider, win the board, jump to a level or deal a generated
 * one. OnOpen looks up the nodes first and then wires the four buttons to their handlers. The
 * handlers read the input fields as text, parse them, and change the player record or the
 * manager's current level record before asking the manager to rebuild the board. A number that
 * does not parse is logged or passed over, and never stands in for a value.
 */
#include "core/TestPanel.h"

#include <charconv>
#include <functional>
#include <optional>
#include <string>

#include "content/LoadTable.h"
#include "content/VesmoraLevelGenerator.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/PanelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "state/GameModel.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace Vesmora {

namespace {
// Accepts one whole int and nothing after it, or gives nullopt. Spaces at both ends and a leading
// plus are stripped first because from_chars takes neither: " +12 " gives 12, while "12a", a blank
// text or a number too large for an int gives nullopt.
std::optional<int> ParseInt(const std::string& text) {
  int v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  while (e > b && e[-1] == ' ') --e;
  if (b < e && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e || b == e) return std::nullopt;
  return v;
}

// A missing node or a node without an input reads like a blank field, so the callers need no null
// checks of their own.
std::string InputText(Node* n) { return n && n->input ? n->input->text : std::string(); }
}  // namespace

void TestPanel::Register(PanelManager& panels, GameContext& ctx) {
  // The factory keeps a reference to `ctx`, so the context must outlive the registration.
  panels.Register(kName, kName, [&ctx] { return std::make_unique<TestPanel>(ctx); });
}

TestPanel::TestPanel(GameContext& ctx) : ctx_(ctx) {}

void TestPanel::OnOpen(std::shared_ptr<PanelData> /*data*/) {
  BindViews();
  BindButtons();
}

void TestPanel::BindViews() {
  for (auto [slot, name] : std::initializer_list<std::pair<Node**, const char*>>{
           {&Test, "Test"}, {&JumpLevel, "JumpLevel"},
           {&InputBottles, "InputBottles"}, {&InputBottleHeight, "InputBottleHeight"},
           {&InputA_DoubleSame, "InputA_DoubleSame"}, {&InputA_TripleSame, "InputA_TripleSame"},
           {&InputD_StifleCount, "InputD_StifleCount"}, {&InputD_SameColor, "InputD_SameColor"},
           {&InputA_AA, "InputA_AA"}, {&InputD_SameCount, "InputD_SameCount"},
           {&InputD_LevelType, "InputD_LevelType"},
           {&InputA_ABSameColorCount, "InputA_ABSameColorCount"}, {&Input_TEST, "Input_TEST"},
           {&Input_LevelID, "Input_LevelID"}, {&TestBtn, "TestBtn"}, {&TestWinBtn, "TestWinBtn"},
           {&JumpBtn, "JumpBtn"}, {&JumpSPBtn, "JumpSPBtn"}}) {
    *slot = Ref(name);
  }
}

void TestPanel::BindButtons() {
  OnClick(TestBtn, [this] { TestLevel(); });
  OnClick(TestWinBtn, [this] { TestWinLevel(); });
  OnClick(JumpBtn, [this] { JumpBtnClick(); });
  OnClick(JumpSPBtn, [this] { JumpSPBtnClick(); });
}

void TestPanel::TestWinLevel() { ctx_.manager.GameWin(); }

void TestPanel::JumpBtnClick() {
  PlayerData& player = ctx_.model.Data();
  player.CurrentLevel = SaturatingAdd(player.CurrentLevel, 1);
  LevelData* record = ctx_.tables.levels().find(ctx_.manager.LevelKey(player.CurrentLevel, false));
  if (!record) {
    ctx_.engine.GetLog().Error("Jump: no level " + std::to_string(player.CurrentLevel));
    return;
  }
  // The rebuild comes after the record is set, so the manager already holds the new level when it
  // runs.
  ctx_.manager.mCurrentLevelData = record;
  ctx_.manager.RebuildBoard();
}

void TestPanel::JumpSPBtnClick() {
  const std::string text = InputText(Input_LevelID);
  if (text.empty()) return;
  const std::optional<int> id = ParseInt(text);
  if (!id) {
    ctx_.engine.GetLog().Warning("Jump: not a level number: " + text);
    return;
  }
  // Numbers that are not multiples of 5, or that exceed the count of level records, are ignored
  // without a message. With 40 records, 35 and 40 start a level, while 37 and 45 do nothing.
  if (*id % 5 == 0 && *id <= static_cast<int>(ctx_.tables.levels().size())) {
    ctx_.manager.StartLevel(true, *id);
    // The field moves on to the next multiple, so repeated taps step through the levels: after 10
    // it holds 15.
    if (Input_LevelID && Input_LevelID->input) Input_LevelID->input->text = std::to_string(*id + 5);
  }
}

// The first filled field decides, in this order: a number in Input_TEST changes the coin slider, a
// text in Input_LevelID loads that level, and otherwise the generator runs. Text in Input_TEST
// that is not a number falls through to the next choice, but a bad level number stops here.
void TestPanel::TestLevel() {
  PlayerData& player = ctx_.model.Data();
  const std::string test = InputText(Input_TEST);
  if (std::optional<int> coins = ParseInt(test)) {
    player.WinCoinSlider += *coins;
    ctx_.engine.GetLog().Error(Format("WinCoinSlider SUCCESS:{0}", *coins));
    return;
  }
  const std::string levelId = InputText(Input_LevelID);
  if (!levelId.empty()) {
    const std::optional<int> level = ParseInt(levelId);
    if (!level) {
      ctx_.engine.GetLog().Warning("Test: not a level number: " + levelId);
      return;
    }
    LevelData* record = ctx_.tables.levels().find(ctx_.manager.LevelKey(*level, false));
    if (!record) {
      ctx_.engine.GetLog().Error("Test: no level " + levelId);
      return;
    }
    player.CurrentLevel = *level;
    ctx_.manager.mCurrentLevelData = record;
    ctx_.manager.LevelHeight = record->BottleHeight;
    ctx_.manager.RebuildBoard();
    return;
  }
  if (InputA_ABSameColorCount && InputA_ABSameColorCount->input &&
      InputA_ABSameColorCount->input->text.empty()) {
    InputA_ABSameColorCount->input->text.push_back('0');  // an empty field reads as 0
  }
  const auto read = [](Node* n) { return ParseInt(InputText(n)); };
  const auto bottles = read(InputBottles), doubles = read(InputA_DoubleSame),
             triples = read(InputA_TripleSame), aa = read(InputA_AA),
             stifle = read(InputD_StifleCount), sameColor = read(InputD_SameColor),
             sameCount = read(InputD_SameCount), levelType = read(InputD_LevelType),
             ab = read(InputA_ABSameColorCount);
  // One bad field stops the deal before the record is touched. `ab` must parse too, even for the
  // tall boards, whose generator does not take it.
  if (!bottles || !doubles || !triples || !aa || !stifle || !sameColor || !sameCount ||
      !levelType || !ab) {
    ctx_.engine.GetLog().Warning("Test: every generator field needs a whole number");
    return;
  }
  const std::string heightText = InputText(InputBottleHeight);
  int h = 4;
  std::optional<VesmoraLevelGenerator::Rows> rows;
  // Exactly "5" to "8" picks the tall generator, and the digit becomes the height. Anything else,
  // a blank or "4" included, keeps height 4 and the normal generator.
  if (heightText == "5" || heightText == "6" || heightText == "7" || heightText == "8") {
    h = heightText[0] - '0';
    rows = ctx_.generator.GenerateVesmoraHighLevel(*bottles, *doubles, *triples, *aa, *stifle,
                                                   *sameColor == 1, *sameCount, h);
  } else {
    rows = ctx_.generator.GenerateVesmoraLevel(*bottles, *doubles, *triples, *aa, *stifle,
                                               *sameColor == 1, *sameCount, *ab);
  }
  // The record is edited in place, so the generated values replace those of the level the manager
  // currently points at.
  LevelData* record = ctx_.manager.mCurrentLevelData;
  if (!record) {
    ctx_.engine.GetLog().Warning("Test: the generator needs a normal level on the board");
    return;
  }
  record->BottleHeight = h;
  if (!rows || rows->empty()) return;
  record->Id = 0;
  ctx_.manager.LevelHeight = h;
  record->LevelType = *levelType;
  // Two more than the width of the first row: a row of 9 gives 11. The check for empty rows above
  // makes reading the first row valid.
  record->BottleCount = static_cast<int>((*rows)[0].size()) + 2;
  record->Rows = *rows;
  ctx_.manager.RebuildBoard();
}

}  // namespace Vesmora
