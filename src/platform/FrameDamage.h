#pragma once
// What changed on screen between two frames. Each frame the renderer lists what it draws, in
// draw order: every piece (a node's own drawing) with its rectangle in output pixels, already
// cut to the clip it is drawn in, a fingerprint of where it lands (its place: centre, size,
// turn) and one of how it draws there (its look). A piece that moved, changed, appeared or
// disappeared damages its old and its new rectangle; the damage is merged into a few areas,
// or the whole output when it is most of it, and the frame need only redraw and show those
// areas over the last one.
//
// A piece that may wait and moved (decoration's spin, pulse or bob, and what it carries) is left
// where it was shown: the frame draws it at its shown place wherever an area it redraws reaches
// it (a change of how it draws shows there), and the next frame compares with that.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Vesmora {

struct PixelArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  long Size() const { return Empty() ? 0 : static_cast<long>(w) * h; }
  bool Overlaps(const PixelArea& o) const;
  PixelArea Union(const PixelArea& o) const;
  PixelArea Intersect(const PixelArea& o) const;
  friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

class FrameDamage final {
 public:
  // More than this share of the output damaged: the frame is drawn whole.
  static constexpr double kWholeShare = 0.6;
  // At most this many separate areas a frame.
  static constexpr std::size_t kMostAreas = 6;
  // More damaged rectangles than this are not merged one by one: the frame is drawn whole.
  static constexpr std::size_t kMostPieces = 256;

  struct Change {
    bool whole = false;            // draw and show everything
    std::vector<PixelArea> areas;  // otherwise these (none: the frame looks as the last)
    // Pieces left where they were shown, with the rectangle they are shown in; in a whole
    // frame only after Forget (the output lost its pixels, not its size).
    std::unordered_map<const void*, PixelArea> waiting;
  };

  // Starts the list of a frame drawn into an output of this size.
  void Begin(int outputWidth, int outputHeight);
  // A piece of the frame, in draw order (`id` names it from frame to frame: its node).
  void Add(const void* id, std::uint64_t place, std::uint64_t look, PixelArea rect, bool mayWait = false);
  // Compares the frame listed since Begin with the last one and makes it the last. Whole
  // when there is no last frame to compare with (the first, after Forget, a new output size).
  Change Finish();
  // The output no longer holds the last frame: the next one is whole (what may wait and
  // moved is still drawn where it was shown, when the output kept its size).
  void Forget() { known_ = false; }

 private:
  struct Piece {
    std::uint64_t place = 0, look = 0;
    PixelArea rect;
    bool mayWait = false;
  };
  void Damage(const PixelArea& a);
  // In a whole frame after Forget: lists what may wait and moved as waiting where it was shown.
  void KeepShownWhole(Change& change);
  static void Merge(std::vector<PixelArea>& areas);
  std::unordered_map<const void*, Piece> last_, now_;
  std::vector<PixelArea> damage_;
  int width_ = 0, height_ = 0;
  int lastWidth_ = -1, lastHeight_ = -1;
  bool known_ = false;
};

}  // namespace Vesmora
