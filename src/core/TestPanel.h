#pragma once
// The debug test panel over the game screen, opened by the screen only in debug mode: the
// generator's fields and a button that deals a generated board (or jumps to a level, or adds
// to the win coin slider), a button that wins the board, and the level jumps (next level, a
// special level by number).

#include <memory>

#include "platform/Panel.h"

namespace Vesmora {

class PanelManager;
struct GameContext;
class Node;

class TestPanel final : public Panel {
 public:
  // The screen's name, and its template's.
  static constexpr const char* kName = "TestPanel";
  static void Register(PanelManager& panels, GameContext& ctx);

  explicit TestPanel(GameContext& ctx);

  void OnOpen(std::shared_ptr<PanelData> data) override;

  // Buttons.
  void TestLevel();
  void TestWinLevel();
  void JumpBtnClick();
  void JumpSPBtnClick();

 private:
  void BindViews();
  void BindButtons();

  GameContext& ctx_;
  Node *Test = nullptr, *JumpLevel = nullptr;
  Node *InputBottles = nullptr, *InputBottleHeight = nullptr, *InputA_DoubleSame = nullptr;
  Node *InputA_TripleSame = nullptr, *InputD_StifleCount = nullptr, *InputD_SameColor = nullptr;
  Node *InputA_AA = nullptr, *InputD_SameCount = nullptr, *InputD_LevelType = nullptr;
  Node *InputA_ABSameColorCount = nullptr, *Input_TEST = nullptr, *Input_LevelID = nullptr;
  Node *TestBtn = nullptr, *TestWinBtn = nullptr, *JumpBtn = nullptr, *JumpSPBtn = nullptr;
};

}  // namespace Vesmora
