#pragma once
// A tiny additive synthesiser: tones made of partials with their own decays, filtered noise
// bursts and a small room reverb, mixed into one mono buffer at 44.1 kHz.
#include <cstdint>
#include <vector>

namespace Vesmora {

constexpr int kSampleRate = 44100;

// One partial of a tone: frequency ratio to the fundamental, relative amplitude and the
// time constant (seconds) of its exponential decay.
struct Partial {
  double ratio = 1.0;
  double amp = 1.0;
  double decay = 0.2;
};

struct Tone {
  double start = 0.0;      // seconds from the start of the sound
  double length = 0.3;     // seconds; the tone fades out smoothly at its end
  double freqFrom = 440.0;  // Hz at the start
  double freqTo = 440.0;    // Hz at the end (exponential glide)
  double glide = 0.05;      // seconds the glide takes
  double attack = 0.004;    // seconds of the raised-cosine attack
  double gain = 1.0;
  std::vector<Partial> partials;  // empty: silent
};

struct NoiseBurst {
  double start = 0.0;
  double length = 0.05;
  double decay = 0.02;
  double cutoffFrom = 2000.0;  // one-pole low-pass cutoff, Hz, gliding linearly
  double cutoffTo = 2000.0;
  double attack = 0.002;
  double gain = 0.3;
};

class Synth {
 public:
  explicit Synth(double seconds);

  void Add(const Tone& tone);
  void Add(const NoiseBurst& noise);
  // Freeverb-style room: four damped combs and two all-passes; `mix` of wet signal.
  void Reverb(double mix, double feedback);
  // Removes DC, fades both ends and scales the peak to `peak` (full scale 1.0).
  void Finish(double peak);

  const std::vector<float>& Samples() const { return samples_; }

 private:
  double NextNoise();

  std::vector<float> samples_;
  std::uint32_t noiseState_ = 0x12345678u;
};

}  // namespace Vesmora
