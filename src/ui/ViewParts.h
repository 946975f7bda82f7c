#pragma once
// Small helpers the dialogs share to fill and wire their view references. Each accepts a
// missing node (the panel already logged it) and does nothing then.

#include <functional>
#include <string>

#include "platform/Node.h"
#include "state/GEnumDeviceType.h"

namespace Vesmora::view {

inline void SetText(Node* n, const std::string& text) {
  if (!n) return;
  if (!n->text) n->text.emplace();
  n->text->text = text;
}

inline void SetShown(Node* n, bool on) {
  if (n) n->SetActive(on);
}

// The handler replaces any earlier one, so binding again on a reopening is harmless.
inline void OnClick(Node* n, std::function<void()> fn) { Vesmora::OnClick(n, std::move(fn)); }

// Long phones draw the small dialogs' plate a little smaller, so it clears the tall edges.
inline void FitPlate(Node* bg, GEnumDeviceType type) {
  if (bg && type == GEnumDeviceType::LongPhone) bg->scale = Vec3{0.85f, 0.85f, 1};
}

}  // namespace Vesmora::view
