#pragma once
// Long phones draw a dialog's plate a little smaller, so it clears the tall screen's edges.

#include "platform/Node.h"
#include "state/GEnumDeviceType.h"

namespace Vesmora {

inline constexpr float kLongPhonePlateScale = 0.85f;

// A missing plate is skipped.
inline void FitPlate(Node* plate, GEnumDeviceType type) {
  if (plate && type == GEnumDeviceType::LongPhone) plate->scale = Vec3{kLongPhonePlateScale, kLongPhonePlateScale, 1};
}

}  // namespace Vesmora
