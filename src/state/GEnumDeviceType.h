#pragma once

namespace Vesmora {

// The screen's shape class; long phones lay several dialogs out more compactly.
enum class GEnumDeviceType { None = 0, LongPhone = 1, Phone = 4, Pad = 8 };

}  // namespace Vesmora
