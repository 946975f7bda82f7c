#pragma once
// Writes mono Ogg Vorbis files at 44.1 kHz (the game's mixer decodes them on every platform).
#include <string>
#include <vector>

namespace Vesmora {

// Variable bit rate quality, -0.1 to 1: 0.7 keeps these short synthesised effects
// indistinguishable from the 16-bit originals (about 35 dB signal to error) at a seventh of
// their size.
inline constexpr float kOggQuality = 0.7f;

// Samples in -1..1 (clipped). The same samples always give the same bytes (a fixed stream
// serial number, no time stamps). False, with the reason on stderr, if the file cannot be
// encoded or written.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, float quality = kOggQuality);

}  // namespace Vesmora
