#pragma once
// The won screens' row that sets the player's moves against the fewest the board needed as
// dealt ("shortest"), with a star when the win took no more than those. Both won screens
// carry it as the nodes "MovesText" and "FewestMark".

#include <string>

namespace Vesmora {

class Node;
class GameManager;

namespace MovesRow {

// "14 moves (shortest: 12)", "12 moves: the shortest!", or "14 moves" while the shortest is
// not known (-1); "0 moves" alone for a win with no move made.
std::string Text(int moves, int shortest, bool fewest);
// Fills the row under `root` from the level controller's last win.
void Show(Node& root, const GameManager& manager);

}  // namespace MovesRow
}  // namespace Vesmora
