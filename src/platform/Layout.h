#pragma once
// The side-by-side layout part: a node with one arranges its active children in a row (or a
// column), centred on itself, each taking its size times its scale, `spacing` apart. The engine
// applies it every frame; code that has just added children can apply it at once.

namespace Vesmora {

class Node;

// Arranges `node`'s active children if it has a layout part; does nothing otherwise.
void ArrangeChildren(Node& node);

}  // namespace Vesmora
