/*
 * Collects encoded pictures in memory and writes them out in one batch. Save encodes a canvas at
 * once, queues the bytes and keeps a small thumbnail; Finish recompresses the queue on several
 * threads, then writes the files one after another and empties it. The contact sheet is built from
 * the thumbnails alone, so it works before or after Finish. A failure in Save, Finish or WriteText
 * clears one shared flag, which stays false from then on.
 */
#include "ArtOutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "PngFile.h"
#include "PngRecompress.h"

namespace Vesmora {

namespace {

// The machine is shared with builds: a few threads are plenty.
constexpr unsigned kMaxThreads = 8;

// Box-filtered shrink so the longer side fits `cell`.
Canvas Thumbnail(const Canvas& src, int cell) {
  // Capped at 1, so a small picture keeps its size: for a cell of 256, 1024x512 gets scale 0.25
  // and becomes 256x128.
  const float scale = std::min(1.0f, static_cast<float>(cell) / static_cast<float>(std::max(src.Width(), src.Height())));
  const int w = std::max(1, static_cast<int>(src.Width() * scale));
  const int h = std::max(1, static_cast<int>(src.Height() * scale));
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(x / scale);
      const int y0 = static_cast<int>(y / scale);
      // At scale 0.25, output column 1 averages source columns 4 to 7. The box is at least one
      // pixel wide, so the divisor below is never zero.
      const int x1 = std::max(x0 + 1, std::min(src.Width(), static_cast<int>((x + 1) / scale)));
      const int y1 = std::max(y0 + 1, std::min(src.Height(), static_cast<int>((y + 1) / scale)));
      Rgba sum{};
      for (int j = y0; j < y1; ++j) {
        for (int i = x0; i < x1; ++i) {
          const Rgba& v = src.At(i, j);
          sum = {sum.r + v.r, sum.g + v.g, sum.b + v.b, sum.a + v.a};
        }
      }
      const float n = static_cast<float>((x1 - x0) * (y1 - y0));
      out.At(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
    }
  }
  return out;
}

}  // namespace

ArtOutput::ArtOutput(std::filesystem::path assets) : assets_(std::move(assets)) {}

ArtOutput::~ArtOutput() { Finish(); }

bool ArtOutput::Save(const Canvas& canvas, const std::string& relative, bool dither) {
  const std::filesystem::path path = assets_ / "sprites" / (relative + ".png");
  std::vector<std::uint8_t> png = EncodePng(canvas.Width(), canvas.Height(), canvas.Rgba8(dither));
  if (png.empty()) {
    std::fprintf(stderr, "artgen: cannot encode %s\n", path.string().c_str());
    ok_ = false;
    return false;
  }
  pending_.push_back({path, std::move(png)});
  entries_.push_back({relative, Thumbnail(canvas, 256)});
  return true;
}

bool ArtOutput::Finish() {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter hands each index to one thread only, so no two threads touch the same
    // element, and the vector keeps its size while they run.
    for (std::size_t i = next++; i < pending_.size(); i = next++) pending_[i].png = Recompressed(pending_[i].png);
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::vector<std::thread> pool;
  if (!draft_) {
    // Starts at 1 because the calling thread takes a share of the work itself.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
  }
  for (std::thread& t : pool) t.join();
  bool ok = true;
  for (const Pending& p : pending_) {
    std::error_code ec;
    std::filesystem::create_directories(p.path.parent_path(), ec);
    if (!WriteBytes(p.path.string(), p.png)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", p.path.string().c_str());
      ok = false;
      continue;
    }
    ++files_;
    bytes_ += p.png.size();
  }
  // Failed pictures are dropped too, so a later call, the destructor's included, does not try them
  // again.
  pending_.clear();
  ok_ = ok_ && ok;
  return ok;
}

bool ArtOutput::WriteText(const std::string& relativeToAssets, const std::string& text) {
  const std::filesystem::path path = assets_ / relativeToAssets;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
    ok_ = false;
    return false;
  }
  ++files_;
  return true;
}

bool ArtOutput::SaveContactSheet(const std::string& path, int cell) const {
  const int columns = 8;
  // Rounds up: 17 pictures give 24 / 8 = 3 rows.
  const int rows = (static_cast<int>(entries_.size()) + columns - 1) / columns;
  Canvas sheet(columns * cell, std::max(1, rows) * cell);
  for (int y = 0; y < sheet.Height(); ++y) {
    for (int x = 0; x < sheet.Width(); ++x) {
      const float v = ((x / 16 + y / 16) % 2 == 0) ? 0.55f : 0.62f;
      sheet.At(x, y) = {v, v, v, 1.0f};
    }
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Leaves a margin of at least 4 pixels on each side; a thumbnail already smaller is centred
    // without being enlarged.
    const Canvas t = Thumbnail(entries_[i].thumb, cell - 8);
    const int cx = static_cast<int>(i % columns) * cell + (cell - t.Width()) / 2;
    const int cy = static_cast<int>(i / columns) * cell + (cell - t.Height()) / 2;
    sheet.Over(t, cx, cy);
  }
  return sheet.SavePng(path);
}

}  // namespace Vesmora
