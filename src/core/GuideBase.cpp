/*
 * Turns a target node's rectangle into the numbers the mask material needs. A shape's Guide runs
 * the base version first, which fills targetCorners and center, then derives its own size from
 * those corners and places the finger. The timed versions run the immediate one, step back to a
 * scaled start size and leave Update to bring the hole to its final size frame by frame. Set the
 * material before Guide: without one the numbers are still computed, but nothing is cut.
 */
#include "core/GuideBase.h"

#include <algorithm>
#include <cmath>

#include "platform/HoleMask.h"
#include "platform/Node.h"

namespace Vesmora {

namespace {
constexpr float kFingerOffset = 50;  // the finger sits this far right of the hole's centre
constexpr float kRectMargin = 50;    // an immediate rectangular hole is this much wider
}  // namespace

Vec3 GuideBase::WorldToScreenPoint(const Node& canvas, Vec3 world) {
  Vec3 p = canvas.WorldToLocal(world);
  p.z = 0;
  return p;
}

void GuideBase::Guide(Node& canvas, Node& t) {
  target = &t;
  const float hw = t.size.x / 2, hh = t.size.y / 2;
  const Vec3 local[4] = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
  // Going through world space keeps the scale and offset of the target and its parents in the
  // result. The half extents take the node's origin as its middle: a 100 by 40 target has its
  // corners at x = ±50, y = ±20.
  for (int i = 0; i < 4; ++i) targetCorners[static_cast<size_t>(i)] = WorldToScreenPoint(canvas, t.LocalToWorld(local[i]));
  const Vec3& c0 = targetCorners[0];
  center = {c0.x + (targetCorners[3].x - c0.x) / 2, c0.y + (targetCorners[1].y - c0.y) / 2, 0};
  if (material) material->SetVector("_Center", {center.x, center.y, center.z, 0});
}

void GuideBase::Guide(Node&, Node&, float, float) {}

void GuideBase::ShowFinger() {
  Node& self = GetNode();
  // Looked up once under the parent, so the finger may sit beside this node rather than below it.
  if (!mFinger && self.Parent()) mFinger = self.Parent()->FindDescendant("Finger");
  if (!mFinger) return;
  mFinger->position = {center.x + kFingerOffset, center.y, 0};
  if (mFinger->loop) mFinger->loop->started = false;  // bob around the new place
  mFinger->SetActive(true);
}

void RectGuide::Guide(Node& canvas, Node& t) {
  GuideBase::Guide(canvas, t);
  width = (targetCorners[3].x - targetCorners[0].x) / 2;
  height = (targetCorners[1].y - targetCorners[0].y) / 2;
  if (material) {
    material->SetFloat("_SliderX", width + kRectMargin);
    material->SetFloat("_SliderY", height);
  }
  ShowFinger();
}

void RectGuide::Guide(Node& canvas, Node& t, float scale, float seconds) {
  Guide(canvas, t);
  // With a width of 80 and a scale of 3 the hole starts at 240; this replaces the size the
  // immediate call has just written.
  scaleW = width * scale;
  scaleH = height * scale;
  if (material) {
    material->SetFloat("_SliderX", scaleW);
    material->SetFloat("_SliderY", scaleH);
  }
  time = seconds;
  timer = 0;
  isScaling = true;
}

void RectGuide::Update(float dt) {
  if (!isScaling) return;
  // timer is the fraction done, not seconds: dt 0.1 with time 0.5 adds 0.2. A time of zero or less
  // finishes in one update instead of dividing by it.
  timer += time > 0 ? dt / time : 1.f;
  const float k = std::clamp(timer, 0.f, 1.f);
  if (material) {
    // From 240 towards 80, k = 0.25 gives 240 + 0.25 * (80 - 240) = 200.
    material->SetFloat("_SliderX", scaleW + k * (width - scaleW));
    material->SetFloat("_SliderY", scaleH + k * (height - scaleH));
  }
  if (timer >= 1) {
    timer = 0;
    isScaling = false;
    ShowFinger();
  }
}

void CircleGuide::Guide(Node& canvas, Node& t) {
  GuideBase::Guide(canvas, t);
  const float hw = (targetCorners[3].x - targetCorners[0].x) / 2;
  const float hh = (targetCorners[1].y - targetCorners[0].y) / 2;
  // Half the diagonal, so the circle passes through the corners and the whole rectangle shows:
  // half extents 30 and 40 give 50.
  r = std::sqrt(hw * hw + hh * hh);
  if (material) material->SetFloat("_Slider", r);
  ShowFinger();
}

void CircleGuide::Guide(Node& canvas, Node& t, float scale, float seconds) {
  Guide(canvas, t);
  scaleR = r * scale;
  if (material) material->SetFloat("_Slider", scaleR);
  time = seconds;
  timer = 0;
  isScaling = true;
}

void CircleGuide::Update(float dt) {
  if (!isScaling) return;
  timer += time > 0 ? dt / time : 1.f;
  const float k = std::clamp(timer, 0.f, 1.f);
  if (material) material->SetFloat("_Slider", scaleR + k * (r - scaleR));
  if (timer >= 1) {
    timer = 0;
    isScaling = false;
    ShowFinger();
  }
}

}  // namespace Vesmora
