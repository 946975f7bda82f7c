/*
 * Splits a PNG into chunks, inflates its image data back to filtered rows, deflates those with
 * Zopfli and writes the chunks out again. Recompressed drives the steps, and a parsing or
 * inflating step that fails makes it return the input unchanged. The chunk list only points into
 * the input bytes, so these must stay alive and unmoved until the new file is built.
 */
#include "PngRecompress.h"

#include <zlib.h>
#include <zopfli/zopfli.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace Vesmora {

namespace {

// Zopfli's passes over each block: more find a little less for much more time.
constexpr int kIterations = 1;

// A view of one chunk: the four-letter type is copied, but data is borrowed from the PNG's buffer.
struct Chunk {
  std::string type;
  const std::uint8_t* data;
  std::uint32_t size;
};

std::uint32_t ReadU32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Writes length, type, data and CRC. The CRC covers type and data but not the length, hence the
// start at `at` and the 4 extra bytes.
void PutChunk(std::vector<std::uint8_t>& out, const std::string& type, const std::uint8_t* data, std::size_t size) {
  PutU32(out, static_cast<std::uint32_t>(size));
  const std::size_t at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + size);
  PutU32(out, static_cast<std::uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(size + 4))));
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The chunks of `png` in order; false when it is not a whole PNG.
bool Chunks(const std::vector<std::uint8_t>& png, std::vector<Chunk>& chunks) {
  if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return false;
  std::size_t at = 8;
  // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each.
  while (at + 12 <= png.size()) {
    const std::uint32_t size = ReadU32(&png[at]);
    // Subtracting from the file size cannot wrap here, as the loop condition holds; adding to a
    // huge `size` could.
    if (size > png.size() - at - 12) return false;
    chunks.push_back({std::string(reinterpret_cast<const char*>(&png[at + 4]), 4), &png[at + 8], size});
    at += 12 + size;
    // IEND must end the file exactly; trailing bytes make the whole parse fail.
    if (chunks.back().type == "IEND") return at == png.size();
  }
  return false;
}

// Bytes of the filtered rows the header describes (non-interlaced), 0 when it is not one.
std::size_t RawSize(const Chunk& header) {
  if (header.type != "IHDR" || header.size != 13 || header.data[12] != 0) return 0;
  const std::size_t width = ReadU32(header.data);
  const std::size_t height = ReadU32(header.data + 4);
  const int depth = header.data[8];
  int channels = 0;
  switch (header.data[9]) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return 0;
  }
  // Each row has a filter byte and its bits rounded up to whole bytes: 10 palette pixels of 4 bits
  // give 1 + 47 / 8 = 6.
  return height * (1 + (width * channels * depth + 7) / 8);
}

// The filtered rows inflated back from every IDAT chunk; empty on any mismatch.
std::vector<std::uint8_t> Rows(const std::vector<Chunk>& chunks) {
  // front() is valid because a successful Chunks leaves at least IEND in the list.
  const std::size_t raw = RawSize(chunks.front());
  std::vector<std::uint8_t> deflated;
  // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
  for (const Chunk& c : chunks)
    if (c.type == "IDAT") deflated.insert(deflated.end(), c.data, c.data + c.size);
  if (raw == 0 || deflated.empty()) return {};
  std::vector<std::uint8_t> rows(raw);
  uLongf size = static_cast<uLongf>(raw);
  if (uncompress(rows.data(), &size, deflated.data(), static_cast<uLong>(deflated.size())) != Z_OK || size != raw) return {};
  return rows;
}

}  // namespace

std::vector<std::uint8_t> Recompressed(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> chunks;
  if (!Chunks(png, chunks)) return png;
  const std::vector<std::uint8_t> rows = Rows(chunks);
  if (rows.empty()) return png;
  ZopfliOptions options;
  ZopfliInitOptions(&options);
  options.numiterations = kIterations;
  // Zopfli appends to this buffer and allocates it with malloc, so it starts null with size 0 and
  // is released with free.
  unsigned char* deflated = nullptr;
  std::size_t size = 0;
  ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, rows.data(), rows.size(), &deflated, &size);
  std::vector<std::uint8_t> out(kSignature, kSignature + 8);
  bool idatWritten = false;
  for (const Chunk& c : chunks) {
    if (c.type != "IDAT") {
      PutChunk(out, c.type, c.data, c.size);
    } else if (!idatWritten) {
      // The whole new stream goes where the first IDAT stood; later ones are dropped, as their
      // data is already in it.
      PutChunk(out, "IDAT", deflated, size);
      idatWritten = true;
    }
  }
  std::free(deflated);
  return out.size() < png.size() ? out : png;
}

}  // namespace Vesmora
