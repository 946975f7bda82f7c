#pragma once
// Data records of panels that are opened from other layers than their own (the level
// controller opens the daily-won screen, the game screen opens home and settings).

#include "platform/Panel.h"

namespace Vesmora {

class Node;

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

struct SettingPanelData final : PanelData {
  bool ShowHomeBtn = false;
};

}  // namespace Vesmora
