/*
 * Reads and writes a window placement as one line of five integers; Load checks every value before
 * handing the placement back.
 */
#include "platform/WindowPlacement.h"

#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"

namespace Vesmora {
namespace {
// 1 << 20 is 1048576; adding the largest side, 16384, gives 1064960, so x + width stays well
// within an int.
constexpr int kMaxCoordinate = 1 << 20;  // far beyond any desktop, short of overflow
bool Side(int v) { return v >= WindowPlacement::kMinSide && v <= WindowPlacement::kMaxSide; }
bool Coordinate(int v) { return v > -kMaxCoordinate && v < kMaxCoordinate; }
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  std::istringstream words(line);
  WindowPlacement p;
  int maximised = 0;
  std::string extra;
  // Exactly five integers: "10 20 800 600" fails for want of a flag, "10 20 800 600 1 7" because
  // `extra` takes the 7.
  if (!(words >> p.x >> p.y >> p.width >> p.height >> maximised) || (words >> extra)) return std::nullopt;
  if (!Side(p.width) || !Side(p.height) || !Coordinate(p.x) || !Coordinate(p.y)) return std::nullopt;
  if (maximised != 0 && maximised != 1) return std::nullopt;
  p.maximised = maximised == 1;
  return p;
}

bool WindowPlacement::Save(const std::string& path) const {
  std::ostringstream line;
  line << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (maximised ? 1 : 0) << '\n';
  std::string error;
  return WriteFileAtomically(path, line.str(), error);
}

}  // namespace Vesmora
