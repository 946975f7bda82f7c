#pragma once
// Where the painted pictures go: saves each under the asset folder, keeps a count of files and
// bytes, and can lay every picture out on one contact sheet for a look at the whole set. The
// last, slow squeeze of every picture (PngRecompress.h) runs for all of them at once, on a few
// threads, in Finish().
#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace Vesmora {

class ArtOutput {
 public:
  explicit ArtOutput(std::filesystem::path assets);
  ~ArtOutput();  // finishes what is still pending
  ArtOutput(const ArtOutput&) = delete;
  ArtOutput& operator=(const ArtOutput&) = delete;

  // Encodes `canvas` for assets/sprites/<relative>.png, written by Finish(); false (with a
  // message) when it cannot be encoded.
  bool Save(const Canvas& canvas, const std::string& relative, bool dither = true);
  // Draft: Finish writes the pictures as encoded, without the slow squeeze.
  void SetDraft(bool draft) { draft_ = draft; }
  // Squeezes and writes every picture saved since the last call; false if any failed.
  bool Finish();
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
  struct Pending {
    std::filesystem::path path;
    std::vector<std::uint8_t> png;
  };

  std::filesystem::path assets_;
  bool draft_ = false;
  std::vector<Entry> entries_;
  std::vector<Pending> pending_;
  bool ok_ = true;
  int files_ = 0;
  std::uintmax_t bytes_ = 0;
};

}  // namespace Vesmora
