#pragma once
// Draws the scene: the canvas node's tree, depth first in sibling order (the panel manager's
// layers are the canvas's children, Common before PopUI), letterboxed into the output.

#include <vector>

#include "platform/Letterbox.h"

namespace Vesmora {

class Node;

class Renderer {
 public:
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the tree under `canvas` and shows the frame.
  virtual void Present(const Node& canvas) = 0;
  // Where the canvas sits in the output now (Input maps taps through it).
  virtual Letterbox View() const = 0;
  // Frames presented so far.
  virtual long FramesPresented() const = 0;
  // The system is short of memory: free the decoded pictures and texts the last frame did
  // not show (they are decoded again when they come back on screen).
  virtual void ReleaseUnshown() {}
  // Makes the pictures and texts of a tree not on screen yet (a screen about to open, its
  // root hidden) ready to draw, for about `seconds` at most; true once all of them are.
  virtual bool Prepare(const Node& /*tree*/, double /*seconds*/) { return true; }
  // Files that were missing may be there now (pictures a browser fetches after the first
  // board): pictures not found are looked for again at their next draw.
  virtual void AssetsArrived() {}
  // The output lost what it showed (a window exposed or resized, a lost context): the next
  // frame is drawn and shown whole.
  virtual void DrawWholeNext() {}
  // For the next frame: decoration moves `nodes` (see Engine::Decorated). A renderer that
  // draws by changed areas may leave them, with all they carry, where they were shown (drawn
  // there where anything else changes over them), so decoration shows at its own lower rate
  // beside game motion. Empty: every change shows.
  virtual void HoldDecoration(std::vector<const Node*> /*nodes*/) {}

 protected:
  Renderer() = default;
};

}  // namespace Vesmora
