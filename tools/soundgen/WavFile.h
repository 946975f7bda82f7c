#pragma once
// Writes mono 16-bit PCM WAV files at 44.1 kHz.
#include <string>
#include <vector>

namespace Vesmora {

// Samples in -1..1 (clipped); returns false (and says why on stderr) if the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace Vesmora
