#pragma once
// What the keys do in this game, over the screens the player sees. Every key ends in a tap on
// the button or tube it stands for, through the same hit test a finger goes through, so a
// covered or hidden button is no more reachable by key than by touch:
// - Escape (and a phone's Back): the topmost dialog's close button; on the game screen the
//   settings (the back button on a daily board, whose settings button is hidden); Back on
//   the home screen (or the error screen) leaves the app. A dialog without a close button (a forced update, the
//   coin reward) must be answered: the key does nothing there.
// - Space and Enter: the topmost dialog's main button (Continue on the level-won screen).
// - On the board: Z or Ctrl+Z undo, H hint, R restart, the keys 1 to 9 and 0 tubes 1 to 10 in
//   board order and the row Q to P below them tubes 11 to 20 (by their place on the keyboard).
//   R is tube 14's key too: where the board has a tube 14 the key picks it there, and Shift+R
//   restarts on every board.

#include <functional>
#include <string>

namespace Vesmora {

class Engine;
class Node;
struct KeyPress;

class KeyControls final {
 public:
  using TapFn = std::function<Node*(const Node& target)>;
  using Hook = std::function<void()>;

  // `tap` taps at a node's centre through the input path and answers the node that took it.
  // `leaveApp` sends the app away as the system's back does (saving as a pause does).
  KeyControls(Engine& engine, TapFn tap, Hook leaveApp);

  // The node that took the tap the key stood for, or null when the key did nothing.
  Node* Press(const KeyPress& key);

 private:
  Node* OnBoard(const KeyPress& key, Node& screen);
  Node* TapShown(Node* target);
  Engine& engine_;
  TapFn tap_;
  Hook leaveApp_;
};

}  // namespace Vesmora
