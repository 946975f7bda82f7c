#pragma once
// What a drawing renderer needs besides the tree: the font file, where to log problems, and
// the device whose quality level decides how many particles are drawn.

#include <string>

namespace Vesmora {

class Log;
class Device;

struct RenderSettings {
  std::string fontPath;           // TTF file; missing: one log line and no texts drawn
  Log* log = nullptr;             // may be null (nothing logged)
  const Device* device = nullptr; // null: every particle drawn
};

}  // namespace Vesmora
