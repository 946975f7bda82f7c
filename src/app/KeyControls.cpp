#include "app/KeyControls.h"

#include <array>
#include <string_view>

#include "core/BottleController.h"
#include "core/GamePanel.h"
#include "platform/Engine.h"
#include "platform/KeyPress.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "bridge/ADCoinPanel.h"
#include "ui/AppraisalPanel.h"
#include "meta/ChallengesPanel.h"
#include "meta/CollectionGetPanel.h"
#include "meta/CollectionPanel.h"
#include "meta/DailyWinPanel.h"
#include "ui/GameUpdatePanel.h"
#include "core/GuideUIPanel.h"
#include "ui/ErrorPanel.h"
#include "ui/HomePanel.h"
#include "meta/MovePanel.h"
#include "bridge/NoADSPanel.h"
#include "meta/OpenBoxPanel.h"
#include "meta/RewardDialog.h"
#include "ui/SPLevelStartPanel.h"
#include "ui/SettingDialog.h"
#include "bridge/ShopPanel.h"
#include "core/TestPanel.h"
#include "ui/Toast.h"
#include "meta/WinPanel.h"

namespace Vesmora {
namespace {

// The buttons keys stand for on each dialog. A dialog missing here takes no keys: it must be
// answered by touch. An overlay lets the keys reach the screen below it (its own hit test
// still decides what a tap there reaches: the guide lets only its tube through).
struct DialogKeys {
  std::string_view panel;
  std::string_view close;  // Escape and Back; empty: the dialog must be answered
  std::string_view main;   // Space and Enter; empty: none
  bool overlay = false;
};

constexpr std::array kDialogs{
    DialogKeys{SettingDialog::kName, "BtnClose", ""},
    DialogKeys{AppraisalPanel::kName, "CloseButton", "Button"},
    DialogKeys{GameUpdatePanel::kName, "CloseButton", "Button"},
    DialogKeys{ShopPanel::kName, "CloseBtn", ""},
    DialogKeys{ADCoinPanel::kName, "CloseButton", ""},
    DialogKeys{NoADSPanel::kName, "CloseButton", ""},
    DialogKeys{CollectionPanel::kName, "CloseBtn", ""},
    DialogKeys{CollectionGetPanel::kName, "CloseBtn", ""},
    DialogKeys{ChallengesPanel::kName, "BackBtn", "CliamBtn"},
    DialogKeys{WinPanel::kName, "", "Continue"},
    DialogKeys{DailyWinPanel::kName, "", "ClaimBtn"},
    DialogKeys{OpenBoxPanel::kName, "", "Continue"},
    DialogKeys{RewardDialog::kName, "", "Receive"},
    DialogKeys{SPLevelStartPanel::kName, "", "PlayBtn"},
    DialogKeys{MovePanel::kName, "", "", true},
    DialogKeys{GuideUIPanel::kName, "", "", true},
    DialogKeys{Toast::kName, "", "", true},
    DialogKeys{TestPanel::kName, "", "", true},
};

const DialogKeys* KeysOf(const std::string& panel) {
  for (const DialogKeys& d : kDialogs)
    if (d.panel == panel) return &d;
  return nullptr;
}

bool IsBack(const KeyPress& k) { return k.key == "Escape" || k.key == "Back"; }
bool IsMain(const KeyPress& k) { return k.key == "Space" || k.key == "Enter"; }
bool Plain(const KeyPress& k) { return !k.ctrl && !k.alt; }

// Tube number (0 = the first) a key picks by its place: the digit row, then the row below.
int TubeOf(const std::string& code) {
  static constexpr std::string_view kRows[] = {"1234567890", "QWERTYUIOP"};
  if (code.size() != 1) return -1;
  for (int row = 0; row < 2; ++row) {
    const size_t at = kRows[row].find(code[0]);
    if (at != std::string_view::npos) return row * 10 + static_cast<int>(at);
  }
  return -1;
}

}  // namespace

KeyControls::KeyControls(Engine& engine, TapFn tap, Hook leaveApp)
    : engine_(engine), tap_(std::move(tap)), leaveApp_(std::move(leaveApp)) {}

Node* KeyControls::TapShown(Node* target) {
  if (!target || !target->ActiveInHierarchy()) return nullptr;
  return tap_(*target);
}

Node* KeyControls::Press(const KeyPress& key) {
  PanelManager& panels = engine_.Panels();
  const std::vector<PanelInfo> open = panels.List();
  // The topmost screen the player sees takes the key, unless it is an overlay.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (!it->visible) continue;
    Panel* panel = panels.Find(it->name);
    if (!panel) continue;
    Node& root = panel->Root();
    if (it->name == GamePanel::kName) {
      if (IsBack(key)) {
        if (Node* settings = root.FindDescendant("SettingBtn"); settings && settings->ActiveInHierarchy())
          return tap_(*settings);
        return TapShown(root.FindDescendant("BackBtn"));
      }
      return OnBoard(key, root);
    }
    // The home screen, and the error screen a broken install shows instead of the board: the
    // phone's back leaves.
    if (it->name == HomePanel::kName || it->name == ErrorPanel::kName) {
      if (key.key == "Back" && leaveApp_) leaveApp_();
      return nullptr;
    }
    const DialogKeys* keys = KeysOf(it->name);
    if (!keys) return nullptr;
    if (keys->overlay) continue;
    if (IsBack(key) && !keys->close.empty()) return TapShown(root.FindDescendant(keys->close));
    if (IsMain(key) && !keys->main.empty()) return TapShown(root.FindDescendant(keys->main));
    return nullptr;
  }
  return nullptr;
}

Node* KeyControls::OnBoard(const KeyPress& key, Node& screen) {
  if (key.key == "Z" && !key.alt) return TapShown(screen.FindDescendant("UndoBtn"));
  if (!Plain(key)) return nullptr;
  // R is also the key of tube 14: on a board that has one the key picks it, and Shift+R
  // restarts (it restarts on every board).
  if (key.key == "R" && key.shift) return TapShown(screen.FindDescendant("ReplayBtn"));
  auto* game = engine_.Panels().Find<GamePanel>(GamePanel::kName);
  const int tube = key.shift ? -1 : TubeOf(key.code);
  if (game && tube >= 0 && tube < static_cast<int>(game->Board().size()))
    return TapShown(&game->Board()[static_cast<size_t>(tube)]->GetNode());
  if (key.key == "H") return TapShown(screen.FindDescendant("HintBtn"));
  if (key.key == "R") return TapShown(screen.FindDescendant("ReplayBtn"));
  return nullptr;
}

}  // namespace Vesmora
