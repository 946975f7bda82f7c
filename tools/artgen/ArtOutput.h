#pragma once
// Where the painted pictures go: saves each under the asset folder, keeps a count of files and
// bytes, and can lay every picture out on one contact sheet for a look at the whole set.
#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace Vesmora {

class ArtOutput {
 public:
  explicit ArtOutput(std::filesystem::path assets);

  // Saves `canvas` as assets/sprites/<relative>.png; false (with a message) on failure.
  bool Save(const Canvas& canvas, const std::string& relative, bool dither = true);
  bool WriteText(const std::string& relativeToAssets, const std::string& text);
  bool Ok() const { return ok_; }
  int Files() const { return files_; }
  std::uintmax_t Bytes() const { return bytes_; }
  // A grid of every saved picture scaled into `cell` pixel squares, over a checkerboard.
  bool SaveContactSheet(const std::string& path, int cell) const;

 private:
  struct Entry {
    std::string name;
    Canvas thumb;
  };

  std::filesystem::path assets_;
  std::vector<Entry> entries_;
  bool ok_ = true;
  int files_ = 0;
  std::uintmax_t bytes_ = 0;
};

}  // namespace Vesmora
