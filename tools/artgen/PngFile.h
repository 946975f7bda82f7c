#pragma once
// Writes 8-bit RGBA pixels as the smallest PNG this writer finds, losslessly: the pixels decode
// back exactly as given. It picks the narrowest colour type the picture allows (grey, grey with
// alpha, RGB, a palette of at most 256 colours, or RGBA) and tries each row filter with two
// zlib strategies at the strongest level, keeping the smallest file. The same pixels always
// give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace Vesmora {

// `rgba` holds width * height pixels, four bytes each, rows top to bottom; a pixel of alpha 0
// should be all zero so fully transparent areas compress to nothing. Empty on failure.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// False when the file cannot be written whole.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// EncodePng and WriteBytes; false, with a message on stderr, on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace Vesmora
