#pragma once
// Doubles to text and back without the locale, on every standard library the game is built
// with: std::to_chars / std::from_chars where the library has them for floating point, and
// the C library's conversions (checked to read back) where it does not (the browser build's).

#include <string>

namespace Vesmora {

// The shortest text that reads back as exactly `value`.
std::string ShortestRealText(double value);
// Reads the whole of [first, last) as a decimal number; false if anything is left over or it
// does not fit a double.
bool ReadReal(const char* first, const char* last, double& out);

// The C library's versions, used where the standard library lacks the floating-point ones;
// always built, so they are tested against the standard ones wherever both exist.
std::string ShortestRealTextByPrintf(double value);
bool ReadRealByStrtod(const char* first, const char* last, double& out);

}  // namespace Vesmora
