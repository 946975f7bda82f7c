// vesmora-soundgen OUTPUT_DIR: writes every sound effect as OUTPUT_DIR/NAME.ogg and checks
// each one (silent ends, no DC, peak level, length); exits non-zero if any check fails.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundBook.h"
#include "Synth.h"
#include "OggFile.h"

namespace {

using namespace Vesmora;

bool Check(const std::string& name, const std::vector<float>& s) {
  if (s.empty()) {
    std::fprintf(stderr, "soundgen: %s is empty\n", name.c_str());
    return false;
  }
  double peak = 0.0;
  double sum = 0.0;
  double energy = 0.0;
  for (float v : s) {
    peak = std::max(peak, static_cast<double>(std::fabs(v)));
    sum += v;
    energy += static_cast<double>(v) * v;
  }
  const double seconds = static_cast<double>(s.size()) / kSampleRate;
  const double dc = sum / static_cast<double>(s.size());
  const double rms = std::sqrt(energy / static_cast<double>(s.size()));
  std::printf("%-11s %5.2f s  peak %5.1f dBFS  rms %5.1f dBFS  dc %+.4f\n", name.c_str(), seconds,
              20.0 * std::log10(peak), 20.0 * std::log10(rms), dc);
  bool ok = true;
  // Ends must be silent (no click when the mixer starts or stops the sound).
  if (std::fabs(s.front()) > 1e-3 || std::fabs(s.back()) > 1e-3) {
    std::fprintf(stderr, "soundgen: %s does not start and end in silence\n", name.c_str());
    ok = false;
  }
  if (peak < 0.5 || peak > 0.9) {
    std::fprintf(stderr, "soundgen: %s peak %.2f outside 0.5..0.9\n", name.c_str(), peak);
    ok = false;
  }
  if (std::fabs(dc) > 0.01) {
    std::fprintf(stderr, "soundgen: %s has a DC offset of %.4f\n", name.c_str(), dc);
    ok = false;
  }
  if (seconds > 2.0) {
    std::fprintf(stderr, "soundgen: %s is %.2f s long; effects stay under 2 s\n", name.c_str(), seconds);
    ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vesmora-soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  for (const SoundRecipe& recipe : SoundBook()) {
    const Synth synth = recipe.make();
    ok = Check(recipe.name, synth.Samples()) && ok;
    ok = WriteOgg((dir / (recipe.name + ".ogg")).string(), synth.Samples()) && ok;
    // The sounds were once written as WAV: an old copy beside the new one would only be
    // packed into the game for nothing.
    std::filesystem::remove(dir / (recipe.name + ".wav"), ec);
  }
  return ok ? 0 : 1;
}
