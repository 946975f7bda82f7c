#pragma once
// The renderer's drawing of the two components that shape what is drawn: a HoleMask (the
// node's rectangle darkened except for a rectangle or circle) and ClipChildren (children cut
// to the node's rectangle). Both work on any SDL_Renderer, so the window and the software
// screenshots draw them alike.

struct SDL_Renderer;
struct SDL_Rect;

namespace Vesmora {

class Node;
class HoleMask;
struct Letterbox;

void DrawHoleMask(SDL_Renderer* renderer, const Letterbox& view, const Node& node, const HoleMask& mask);
// The node's rectangle in output pixels, intersected with `current` (the clip in force).
SDL_Rect ChildClipRect(const Letterbox& view, const Node& node, const SDL_Rect& current);

}  // namespace Vesmora
