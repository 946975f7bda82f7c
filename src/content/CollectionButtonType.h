#pragma once
// Skin categories; a skin id is category * 1000 + n.

namespace Vesmora {

enum class CollectionButtonType { Theme = 1, Tube = 2, Ball = 3, BG = 4 };

}  // namespace Vesmora
