#pragma once
// Deflates a PNG's image data again with Zopfli, which finds a smaller deflate stream than
// zlib's strongest level (a tenth smaller on these pictures) at a hundred times the time. The
// rows, their filters and every other chunk stay as they are, so the pixels are untouched.
#include <cstdint>
#include <vector>

namespace Vesmora {

// The same picture in fewer bytes, or `png` itself where Zopfli finds nothing smaller or the
// bytes are not a PNG this writer made. The same input always gives the same bytes.
std::vector<std::uint8_t> Recompressed(const std::vector<std::uint8_t>& png);

}  // namespace Vesmora
