/*
 * Renders tones and noise into a mono buffer whose length is fixed at construction. Add calls mix
 * on top of what is there, Reverb then processes the whole mix, and Finish comes last to remove
 * DC, fade and set the level. Noise bursts share one generator state, so the order in which they
 * are added changes the samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vesmora {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Raised-cosine ramp from 0 to 1 over `width` seconds.
double Ramp(double t, double width) {
  // Tested first, so a zero width means full level at once and never divides by zero.
  if (width <= 0.0 || t >= width) return 1.0;
  if (t <= 0.0) return 0.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / width);
}

// Attack at the start, smooth release over the last 15% (at least 8 ms) of the note.
double NoteEnvelope(double t, double length, double attack) {
  // A 0.3 s note releases over 45 ms; below about 53 ms of length the 8 ms minimum takes over.
  const double release = std::max(0.008, 0.15 * length);
  return Ramp(t, attack) * Ramp(length - t, release);
}

int ToSample(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

}  // namespace

Synth::Synth(double seconds) : samples_(static_cast<std::size_t>(ToSample(seconds)), 0.0f) {}

void Synth::Add(const Tone& tone) {
  const int first = ToSample(tone.start);
  const int count = ToSample(tone.length);
  // Phase is accumulated per partial rather than computed from t, so a changing frequency bends
  // the wave without jumps or clicks.
  std::vector<double> phases(tone.partials.size(), 0.0);
  // freqFrom must not be zero, nor may the two frequencies differ in sign.
  const double glideRatio = tone.freqTo / tone.freqFrom;
  for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double g = tone.glide > 0.0 ? std::min(1.0, t / tone.glide) : 1.0;
    // Smoothstep: the glide starts and stops gently. Halfway, a glide from 480 to 1000 Hz is at
    // their geometric mean, about 693 Hz.
    const double eased = g * g * (3.0 - 2.0 * g);
    const double freq = tone.freqFrom * std::pow(glideRatio, eased);
    double value = 0.0;
    for (std::size_t p = 0; p < tone.partials.size(); ++p) {
      const Partial& part = tone.partials[p];
      const double f = freq * part.ratio;
      if (f >= kSampleRate * 0.45) continue;  // keep clear of aliasing
      phases[p] += kTwoPi * f / kSampleRate;
      value += part.amp * std::exp(-t / part.decay) * std::sin(phases[p]);
    }
    samples_[first + i] += static_cast<float>(tone.gain * NoteEnvelope(t, tone.length, tone.attack) * value);
  }
}

void Synth::Add(const NoiseBurst& noise) {
  const int first = ToSample(noise.start);
  const int count = ToSample(noise.length);
  double low = 0.0;
  for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double cutoff = noise.cutoffFrom + (noise.cutoffTo - noise.cutoffFrom) * t / noise.length;
    // Turns the cutoff into a one-pole coefficient: 2000 Hz gives about 0.25, so the output moves
    // a quarter of the way to each new noise value.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
    low += a * (NextNoise() - low);
    const double env = NoteEnvelope(t, noise.length, noise.attack) * std::exp(-t / noise.decay);
    samples_[first + i] += static_cast<float>(noise.gain * env * low);
  }
}

// Keep feedback below 1, or the combs grow instead of dying away. Their delays, about 25 to 31 ms,
// differ so that the echoes do not line up.
void Synth::Reverb(double mix, double feedback) {
  static constexpr int kCombs[] = {1116, 1188, 1277, 1356};
  static constexpr int kAllPasses[] = {556, 441};
  const std::size_t n = samples_.size();
  std::vector<double> wet(n, 0.0);
  for (int delay : kCombs) {
    std::vector<double> line(static_cast<std::size_t>(delay), 0.0);
    double damped = 0.0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double out = line[pos];
      damped = out * 0.7 + damped * 0.3;  // high frequencies die faster, like a real room
      // The quarter gain offsets the summing of four combs.
      line[pos] = samples_[i] * 0.25 + damped * feedback;
      wet[i] += out;
      pos = (pos + 1) % line.size();
    }
  }
  // Unlike the combs, which run side by side, these run in series on the wet signal, smearing its
  // echoes.
  for (int delay : kAllPasses) {
    std::vector<double> line(static_cast<std::size_t>(delay), 0.0);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double buffered = line[pos];
      const double out = buffered - wet[i];
      line[pos] = wet[i] + buffered * 0.5;
      wet[i] = out;
      pos = (pos + 1) % line.size();
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    samples_[i] = static_cast<float>(samples_[i] * (1.0 - mix) + wet[i] * mix);
  }
}

void Synth::Finish(double peak) {
  if (samples_.empty()) return;
  // Gentle DC blocker, then fades that guarantee silence at both ends.
  double prevIn = 0.0;
  double prevOut = 0.0;
  for (float& s : samples_) {
    // A constant input fades to nothing over roughly 2000 samples, while audible frequencies pass
    // almost unchanged.
    const double out = s - prevIn + 0.9995 * prevOut;
    prevIn = s;
    prevOut = out;
    s = static_cast<float>(out);
  }
  const int n = static_cast<int>(samples_.size());
  // The quarter limit keeps the two fades from overlapping in a very short buffer.
  const int fadeIn = std::min(n / 4, ToSample(0.002));
  const int fadeOut = std::min(n / 4, ToSample(0.03));
  for (int i = 0; i < fadeIn; ++i) samples_[i] *= static_cast<float>(Ramp(i, fadeIn));
  for (int i = 0; i < fadeOut; ++i) samples_[n - 1 - i] *= static_cast<float>(Ramp(i, fadeOut));
  // Measured after the fades, so the final peak is exact even if they cut the loudest sample.
  float top = 0.0f;
  for (float s : samples_) top = std::max(top, std::fabs(s));
  // A silent buffer stays silent instead of being divided by zero.
  if (top <= 0.0f) return;
  const float scale = static_cast<float>(peak) / top;
  for (float& s : samples_) s *= scale;
}

double Synth::NextNoise() {
  // xorshift32: a fixed seed keeps the generated files identical from run to run.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  // The state is never zero, so results lie strictly between -1 and 1.
  return static_cast<double>(noiseState_) / 2147483648.0 - 1.0;
}

}  // namespace Vesmora
