#pragma once
// A layout check of the frame a player sees: the frame is drawn with the software renderer
// with and without each of its texts, and the texts, buttons and tubes of the screen on top are
// held to what a player needs:
// - a text stays inside its node's box, the middle of the framed plate it is drawn on, off
//   every other text, and is not partly covered by what is drawn after it;
// - a text reads at 3:1 or better against the pixels under it (against its outline, when it
//   has one); a text that leaves no mark on what is under it fails;
// - a button is at least 120 units on its short side, lies on the canvas and covers no other;
// - the board's tubes keep 40 units from the canvas's sides and from the booster bar.

#include <string>
#include <vector>

namespace Vesmora {

class Engine;
class Node;

struct AuditLimits {
  float minContrast = 3.0f;
  float minButton = 120.f;
  float boardClearance = 40.f;
};

// The problems found, one line each (empty: the frame passes). `pngFile`, when not empty,
// also keeps the frame as a picture.
std::vector<std::string> AuditFrame(Engine& engine, int pixelWidth, int pixelHeight,
                                    const AuditLimits& limits = {}, const std::string& pngFile = {});

// WCAG contrast of two sRGB colours (0 to 1 channels): 1 to 21.
float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);

}  // namespace Vesmora
