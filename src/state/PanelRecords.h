#pragma once
// Data records of panels that are opened from other layers than their own (the level
// controller opens the daily-won screen, the game screen opens home and settings, the won
// screen opens the flying coins and the special-level prompt, the shop opens the toast).

#include <string>

#include "platform/Panel.h"

namespace Vesmora {

class Node;
struct LevelData;

// The game screen, opened by the level controller.
struct GamePanelData final : PanelData {
  LevelData* mCurrentLevelData = nullptr;  // none: a daily level
  int DailySelectDay = -1;
};

struct GuideUIPanelData final : PanelData {
  Node* guideBtn = nullptr;  // the tube to highlight, or none
  int guideId = 0;           // the step: 0, 1 or 2
};

struct DailyWinPanelData final : PanelData {
  int selectDay = 0;
};

struct HomePanelData final : PanelData {
  bool isDaily = false;
  int dailyCollect = -1;
};

struct SettingDialogData final : PanelData {
  bool ShowHomeBtn = false;
};

// The flying coins: from one node to another, `flyCount` coins. The nodes must outlive the
// flight or the panel stops it when either goes.
struct MovePanelData final : PanelData {
  Node* StartObj = nullptr;
  Node* EndObj = nullptr;
  int flyCount = 8;
};

struct ToastData final : PanelData {
  std::string msg;
  // A notice about the saved game: it stays longer to be read, and no advertisement follows it.
  bool notice = false;
};

struct SPLevelStartPanelData final : PanelData {
  int SPId = 0;  // id of the offered level in the special-level table
};

struct CollectionGetPanelData final : PanelData {
  int collectionId = 0;
};

struct OpenBoxPanelData final : PanelData {
  int rewardId = 0;
};

struct GameUpdatePanelData final : PanelData {
  bool isShowClose = true;
};

}  // namespace Vesmora
