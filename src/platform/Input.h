#pragma once
// Taps on the scene through hit tests. A node can take a tap when it is active in the
// hierarchy and has a button, an input field or an image that is a raycast target, and the
// point lies inside its rectangle (size times world scale, turned with it). The topmost such
// node takes the tap: PopUI over Common, later siblings over earlier, children over parents.
// A button's raycast filter that answers false lets the tap fall through to what lies below.

#include "platform/Vec.h"

namespace Vesmora {

class Node;

// The node that would take a tap at this canvas point, or null. Runs nothing.
Node* HitTest(Node& canvas, Vec2 canvasPoint);
// Hit-tests, then runs the button handler of the node that took the tap or of its nearest
// ancestor with a button, if that button is interactable. Returns the node that took the tap
// (null when none did). The handler may close its panel or destroy its own node.
Node* Tap(Node& canvas, Vec2 canvasPoint);
// The canvas coordinates of a node's centre (where a script taps to hit it).
Vec2 CenterOf(const Node& node);

}  // namespace Vesmora
