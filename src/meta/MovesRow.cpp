/*
 * Words the moves row and puts it on a won screen; the text and the mark are looked up separately,
 * so a screen with only one of them still gets that one.
 */
#include "meta/MovesRow.h"

#include "core/GameManager.h"
#include "platform/Node.h"

namespace Vesmora::MovesRow {
namespace {
constexpr Color kFewestColour{1.f, 0.86f, 0.25f, 1.f};
constexpr Color kPlainColour{1.f, 1.f, 1.f, 1.f};
}  // namespace

std::string Text(int moves, int shortest, bool fewest) {
  std::string text = std::to_string(moves) + (moves == 1 ? " move" : " moves");
  // This form comes first and ignores `shortest`: 12 moves with the flag set read "12 moves: the
  // shortest!".
  if (fewest) return text + ": the shortest!";
  // No move made (a win given by the debug panel) is set against nothing.
  if (shortest >= 0 && moves > 0) return text + " (shortest: " + std::to_string(shortest) + ")";
  return text;
}

void Show(Node& root, const GameManager& manager) {
  if (Node* text = root.FindDescendant("MovesText")) {
    SetText(text, Text(manager.wonMoves, manager.shortestMoves, manager.wonInFewest));
    text->text->color = manager.wonInFewest ? kFewestColour : kPlainColour;
  }
  if (Node* mark = root.FindDescendant("FewestMark")) mark->SetActive(manager.wonInFewest);
}

}  // namespace Vesmora::MovesRow
