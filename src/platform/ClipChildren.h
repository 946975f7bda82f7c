#pragma once
// Marks a node whose children are drawn only inside its own rectangle (a scrolling list's
// viewport). The rectangle is taken without rotation.

#include "platform/Component.h"

namespace Vesmora {

class ClipChildren final : public Component {};

}  // namespace Vesmora
