#include "PngFile.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <map>
#include <thread>
#include <utility>

namespace Vesmora {

namespace {

// The machine is shared with builds: a few encoder threads are plenty.
constexpr unsigned kMaxThreads = 8;

// The pixels in the layout one colour type stores them: one byte a channel (or a palette
// index), `channels` bytes a pixel.
struct Layout {
  int colorType = PNG_COLOR_TYPE_RGBA;
  int channels = 4;
  int bitDepth = 8;
  std::vector<png_color> palette;
  std::vector<png_byte> alpha;  // tRNS: opacity of the first palette entries
  std::vector<std::uint8_t> data;
};

struct Trial {
  int filters;
  int strategy;
};

void AppendBytes(png_structp png, png_bytep bytes, png_size_t n) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), bytes, bytes + n);
}

void NoFlush(png_structp) {}

// One encoding of `layout`; empty on a libpng error. Only plain data lives across setjmp.
std::vector<std::uint8_t> Encode(const Layout& layout, int width, int height, Trial trial) {
  std::vector<std::uint8_t> out;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  const std::size_t stride = static_cast<std::size_t>(width) * layout.channels;
  for (int y = 0; y < height; ++y)
    rows[y] = const_cast<png_bytep>(layout.data.data() + stride * static_cast<std::size_t>(y));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_compression_level(png, Z_BEST_COMPRESSION);
  png_set_compression_mem_level(png, 9);
  png_set_compression_strategy(png, trial.strategy);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, trial.filters);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), layout.bitDepth,
               layout.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.alpha.empty())
    png_set_tRNS(png, info, layout.alpha.data(), static_cast<int>(layout.alpha.size()), nullptr);
  png_write_info(png, info);
  if (layout.bitDepth < 8) png_set_packing(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::uint32_t Pack(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// The truecolour layout with as few channels as the pixels need.
Layout Truecolor(int width, int height, const std::vector<std::uint8_t>& rgba) {
  const std::size_t n = static_cast<std::size_t>(width) * height;
  bool opaque = true;
  bool grey = true;
  for (std::size_t i = 0; i < n && (opaque || grey); ++i) {
    const std::uint8_t* p = &rgba[4 * i];
    if (p[3] != 255) opaque = false;
    if (p[0] != p[1] || p[1] != p[2]) grey = false;
  }
  Layout layout;
  layout.channels = (grey ? 1 : 3) + (opaque ? 0 : 1);
  layout.colorType = grey ? (opaque ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_GRAY_ALPHA)
                          : (opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA);
  layout.data.reserve(n * layout.channels);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = &rgba[4 * i];
    layout.data.push_back(p[0]);
    if (!grey) {
      layout.data.push_back(p[1]);
      layout.data.push_back(p[2]);
    }
    if (!opaque) layout.data.push_back(p[3]);
  }
  return layout;
}

// A palette layout when the picture has at most 256 colours: translucent entries first (so
// the tRNS chunk stays short), each group in colour order, which keeps the bytes stable.
bool Paletted(int width, int height, const std::vector<std::uint8_t>& rgba, Layout& layout) {
  const std::size_t n = static_cast<std::size_t>(width) * height;
  std::map<std::uint32_t, int> colors;
  for (std::size_t i = 0; i < n; ++i) {
    colors.emplace(Pack(&rgba[4 * i]), 0);
    if (colors.size() > 256) return false;
  }
  std::vector<std::uint32_t> order;
  for (const auto& [c, unused] : colors) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [](std::uint32_t a, std::uint32_t b) {
    return ((a & 0xff) == 255) < ((b & 0xff) == 255);
  });
  layout = {};
  layout.colorType = PNG_COLOR_TYPE_PALETTE;
  layout.channels = 1;
  const std::size_t count = order.size();
  layout.bitDepth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t c = order[k];
    colors[c] = static_cast<int>(k);
    layout.palette.push_back({static_cast<png_byte>(c >> 24), static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8)});
    if ((c & 0xff) != 255) layout.alpha.push_back(static_cast<png_byte>(c & 0xff));
  }
  layout.data.resize(n);
  for (std::size_t i = 0; i < n; ++i) layout.data[i] = static_cast<std::uint8_t>(colors[Pack(&rgba[4 * i])]);
  return true;
}

// The smallest encoding over every layout, row filter and zlib strategy; empty on failure.
std::vector<std::uint8_t> SmallestEncoding(const std::vector<Layout>& layouts, int width, int height) {
  // Paeth alone never came out smallest on these pictures (it stays among the adaptive choices).
  const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_ALL_FILTERS};
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED};
  struct Job {
    const Layout* layout;
    Trial trial;
  };
  std::vector<Job> jobs;
  for (const Layout& layout : layouts)
    for (int f : filters)
      for (int s : strategies) jobs.push_back({&layout, {f, s}});
  // Every trial is independent: a few threads share them, then the first smallest in the fixed
  // order wins, so the choice never depends on which finished first.
  std::vector<std::vector<std::uint8_t>> results(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) results[i] = Encode(*jobs[i].layout, width, height, jobs[i].trial);
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  std::vector<std::uint8_t> best;
  for (std::vector<std::uint8_t>& bytes : results) {
    if (!bytes.empty() && (best.empty() || bytes.size() < best.size())) best = std::move(bytes);
  }
  return best;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<Layout> layouts;
  layouts.push_back(Truecolor(width, height, rgba));
  Layout paletted;
  if (Paletted(width, height, rgba, paletted)) layouts.push_back(std::move(paletted));
  return SmallestEncoding(layouts, width, height);
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  const std::vector<std::uint8_t> best = EncodePng(width, height, rgba);
  if (best.empty()) {
    std::fprintf(stderr, "artgen: cannot encode %s\n", path.c_str());
    return false;
  }
  if (!WriteBytes(path, best)) {
    std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace Vesmora
