#pragma once
// Spins its node about the y axis at 100 degrees a second, keeping the x and z angles the
// node had when it first updated.

#include "platform/Component.h"
#include "platform/Vec.h"

namespace Vesmora {

class Rotate final : public Component {
 public:
  static constexpr float kDegreesPerSecond = 100;

  void Update(float dt) override;
  bool Animates() const override { return true; }

  Vec3 angle;  // degrees about x, y and z

 private:
  bool started_ = false;
};

}  // namespace Vesmora
