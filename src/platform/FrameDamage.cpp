#include "platform/FrameDamage.h"

#include <algorithm>
#include <limits>

namespace Vesmora {

bool PixelArea::Overlaps(const PixelArea& o) const {
  return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
}

PixelArea PixelArea::Union(const PixelArea& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
}

PixelArea PixelArea::Intersect(const PixelArea& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void FrameDamage::Begin(int outputWidth, int outputHeight) {
  width_ = outputWidth;
  height_ = outputHeight;
  now_.clear();
  damage_.clear();
}

void FrameDamage::Add(const void* id, std::uint64_t place, std::uint64_t look, PixelArea rect, bool mayWait) {
  rect = rect.Intersect({0, 0, width_, height_});
  auto [at, fresh] = now_.try_emplace(id, Piece{place, look, rect, mayWait});
  if (!fresh) {
    // Drawn twice in a frame (never in a tree): one piece covering both.
    at->second.look = at->second.look * 1099511628211ull ^ look ^ place;
    at->second.rect = at->second.rect.Union(rect);
    at->second.mayWait = false;
  }
}

void FrameDamage::Damage(const PixelArea& a) {
  if (!a.Empty()) damage_.push_back(a);
}

FrameDamage::Change FrameDamage::Finish() {
  Change change;
  const bool sameOutput = width_ == lastWidth_ && height_ == lastHeight_;
  if (known_ && sameOutput) {
    for (const auto& [id, piece] : now_) {
      const auto was = last_.find(id);
      if (was == last_.end()) {
        Damage(piece.rect);  // appeared
        continue;
      }
      const Piece& shown = was->second;
      if (shown.look == piece.look && shown.place == piece.place && shown.rect == piece.rect) continue;
      if (piece.mayWait && (shown.place != piece.place || !(shown.rect == piece.rect))) {
        // Stays where it was shown; a change of how it draws shows there.
        change.waiting.emplace(id, shown.rect);
        if (shown.look != piece.look) Damage(shown.rect);
        continue;
      }
      Damage(shown.rect);  // moved or changed
      Damage(piece.rect);
    }
    for (const auto& [id, piece] : last_)
      if (!now_.count(id)) Damage(piece.rect);  // disappeared
    // So many that merging them costs more than drawing whole.
    if (damage_.size() > kMostPieces) damage_.assign(1, PixelArea{0, 0, width_, height_});
    Merge(damage_);
    long total = 0;
    for (const PixelArea& a : damage_) total += a.Size();
    const double output = static_cast<double>(width_) * height_;
    change.whole = static_cast<double>(total) > kWholeShare * output;
    if (change.whole) {
      change.waiting.clear();  // everything is drawn as it is now
    } else {
      change.areas = damage_;
      for (const auto& [id, rect] : change.waiting) {
        Piece& piece = now_[id];
        piece.place = last_[id].place;
        piece.rect = rect;
      }
    }
  } else {
    change.whole = true;
    // The output lost the last frame (the window was exposed), not its size: what may wait is
    // drawn where it was shown, so the whole frame shows the picture the player last saw.
    if (sameOutput) KeepShownWhole(change);
  }
  last_.swap(now_);
  now_.clear();
  damage_.clear();
  lastWidth_ = width_;
  lastHeight_ = height_;
  known_ = true;
  return change;
}

void FrameDamage::KeepShownWhole(Change& change) {
  for (auto& [id, piece] : now_) {
    if (!piece.mayWait) continue;
    const auto was = last_.find(id);
    if (was == last_.end() || (was->second.place == piece.place && was->second.rect == piece.rect)) continue;
    change.waiting.emplace(id, was->second.rect);
    piece.place = was->second.place;
    piece.rect = was->second.rect;
  }
}

void FrameDamage::Merge(std::vector<PixelArea>& areas) {
  // Overlapping areas, and neighbours whose union wastes little, become one; then the
  // cheapest pairs are joined until few enough are left.
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < areas.size() && !joined; ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const PixelArea u = areas[i].Union(areas[j]);
        if (areas[i].Overlaps(areas[j]) || u.Size() <= areas[i].Size() + areas[j].Size()) {
          areas[i] = u;
          areas.erase(areas.begin() + static_cast<long>(j));
          joined = true;
          break;
        }
      }
    }
  }
  while (areas.size() > kMostAreas) {
    size_t bi = 0, bj = 1;
    long waste = std::numeric_limits<long>::max();
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const long w = areas[i].Union(areas[j]).Size() - areas[i].Size() - areas[j].Size();
        if (w < waste) waste = w, bi = i, bj = j;
      }
    areas[bi] = areas[bi].Union(areas[bj]);
    areas.erase(areas.begin() + static_cast<long>(bj));
  }
}

}  // namespace Vesmora
