/*
 * Builds each sound effect by layering tones and noise bursts in a Synth, adding reverb to some,
 * and calling Finish last so that the fades and peak level apply to the whole mix. SoundBook pairs
 * these functions with names; no audio is computed until a recipe's make is called. Buffers are
 * longer than their last note, which leaves room for the release and any reverb tail, since
 * whatever passes the end is cut off.
 */
#include "SoundBook.h"

#include <cmath>

namespace Vesmora {

namespace {

// Soft bell: a little inharmonic, so it reads as glass rather than a beep.
std::vector<Partial> Bell(double decay) {
  // Higher partials die sooner, so the strike is bright and the tail pure: with decay 0.25 the
  // second partial gets 0.15 s and the last 0.045 s.
  return {{1.0, 1.0, decay}, {2.0, 0.32, decay * 0.6}, {3.01, 0.12, decay * 0.35},
          {5.43, 0.05, decay * 0.18}};
}

// Round, warm tone for melodic cues.
std::vector<Partial> Mellow(double decay) {
  return {{1.0, 1.0, decay}, {2.0, 0.22, decay * 0.5}, {3.0, 0.07, decay * 0.3}};
}

Tone Note(double start, double length, double freq, std::vector<Partial> partials, double gain = 1.0) {
  Tone t;
  t.start = start;
  t.length = length;
  // Equal ends make the glide ratio 1, so the tone's default glide time has no effect.
  t.freqFrom = t.freqTo = freq;
  t.partials = std::move(partials);
  t.gain = gain;
  return t;
}

Tone Glide(double start, double length, double from, double to, double glide,
           std::vector<Partial> partials, double gain = 1.0) {
  // Note sets both ends to `from`; only the target and the time then change. Once the glide is
  // over, the pitch holds at `to` for the rest of the length.
  Tone t = Note(start, length, from, std::move(partials), gain);
  t.freqTo = to;
  t.glide = glide;
  return t;
}

Synth Button() {
  Synth s(0.12);
  s.Add(Glide(0.0, 0.09, 1250, 880, 0.03, {{1, 1, 0.03}, {2, 0.2, 0.015}}));
  s.Add(Glide(0.0, 0.06, 520, 380, 0.03, {{1, 0.6, 0.02}}));
  s.Finish(0.7);
  return s;
}

Synth BallUp() {
  Synth s(0.18);
  s.Add(Glide(0.0, 0.15, 480, 1000, 0.1, {{1, 1, 0.12}, {2, 0.12, 0.05}}));
  s.Add(NoiseBurst{0.0, 0.03, 0.01, 5000, 2500, 0.001, 0.15});
  s.Finish(0.5);
  return s;
}

Synth BallDown() {
  Synth s(0.3);
  // A light glass clink over a soft wooden knock.
  s.Add(Note(0.0, 0.2, 1720, {{1, 1, 0.05}, {2.37, 0.45, 0.03}, {4.13, 0.2, 0.016}}, 0.7));
  // Falls from 260 to 150 Hz in 0.05 s, then stays there until 0.09 s.
  s.Add(Glide(0.0, 0.09, 260, 150, 0.05, {{1, 1, 0.035}}));
  s.Add(NoiseBurst{0.0, 0.02, 0.006, 6000, 2000, 0.0005, 0.4});
  s.Reverb(0.12, 0.7);
  s.Finish(0.65);
  return s;
}

Synth Undo() {
  Synth s(0.32);
  s.Add(Glide(0.0, 0.2, 900, 430, 0.16, {{1, 1, 0.15}, {2, 0.18, 0.07}}));
  // A quieter, lower echo of the first glide; it ends at 0.29 s, just inside the 0.32 s buffer.
  s.Add(Glide(0.09, 0.2, 700, 340, 0.16, {{1, 0.35, 0.12}}));
  s.Reverb(0.12, 0.7);
  s.Finish(0.7);
  return s;
}

Synth AddTube() {
  Synth s(0.7);
  // In field order: start, length, decay, cutoff from and to, attack, gain. The rising cutoff
  // brightens the noise as it goes.
  NoiseBurst whoosh{0.0, 0.28, 0.2, 500, 4000, 0.08, 0.35};
  s.Add(whoosh);
  s.Add(Note(0.12, 0.5, 784.0, Bell(0.22), 0.6));
  s.Add(Note(0.2, 0.48, 1174.7, Bell(0.28), 0.75));
  s.Reverb(0.2, 0.78);
  s.Finish(0.8);
  return s;
}

Synth GetCoin() {
  Synth s(0.55);
  s.Add(Note(0.0, 0.09, 987.8, Mellow(0.08), 0.8));
  s.Add(Note(0.075, 0.4, 1318.5, Mellow(0.18)));
  s.Reverb(0.15, 0.75);
  s.Finish(0.8);
  return s;
}

Synth LevelStart() {
  Synth s(1.0);
  const double notes[] = {784.0, 1046.5, 1318.5, 1568.0};  // G5 C6 E6 G6
  for (int i = 0; i < 4; ++i) {
    // Later notes start later but are shorter, so all end together at 0.6 s: the last starts at
    // 0.225 s and lasts 0.375 s.
    s.Add(Note(0.075 * i, 0.6 - 0.075 * i, notes[i], Bell(0.25), 0.55 + 0.1 * i));
  }
  s.Reverb(0.22, 0.8);
  s.Finish(0.8);
  return s;
}

Synth LevelWin() {
  Synth s(1.8);
  const double run[] = {523.25, 659.25, 783.99};  // C5 E5 G5
  // Each note lasts 0.22 s but the next comes after 0.1 s, so they overlap.
  for (int i = 0; i < 3; ++i) s.Add(Note(0.1 * i, 0.22, run[i], Mellow(0.15), 0.7));
  const double chord[] = {523.25, 659.25, 783.99, 1046.5};
  for (double f : chord) s.Add(Note(0.3, 1.2, f, Mellow(0.55), 0.45));
  const double sparkle[] = {2093.0, 2637.0, 3136.0, 4186.0};
  // The top note's 5.43 partial would lie near 22.7 kHz, above the synthesiser's limit, and is
  // left out.
  for (int i = 0; i < 4; ++i) s.Add(Note(0.34 + 0.06 * i, 0.4, sparkle[i], Bell(0.12), 0.12));
  s.Reverb(0.25, 0.82);
  s.Finish(0.85);
  return s;
}

// Each finished tube of a level rings one step higher on a major pentatonic scale.
Synth BottleOk(int step) {
  // The index is not checked, so step must be 0 to 4; the loop in SoundBook keeps to that and must
  // change along with this table.
  static constexpr double kScale[] = {1046.5, 1174.7, 1318.5, 1568.0, 1760.0};  // C6 D6 E6 G6 A6
  const double f = kScale[step];
  Synth s(0.9);
  s.Add(Note(0.0, 0.6, f, Bell(0.3)));
  s.Add(Note(0.05, 0.5, f * 1.5, Bell(0.18), 0.25));  // a fifth above, a breath later
  s.Add(NoiseBurst{0.0, 0.02, 0.008, 8000, 6000, 0.0005, 0.08});
  s.Reverb(0.22, 0.8);
  s.Finish(0.75);
  return s;
}

}  // namespace

std::vector<SoundRecipe> SoundBook() {
  std::vector<SoundRecipe> book = {
      {"button", Button},     {"getCoin", GetCoin},       {"addtube", AddTube},
      {"balldown", BallDown}, {"ballup", BallUp},         {"undo", Undo},
      {"levelstart", LevelStart}, {"levelwin", LevelWin},
  };
  for (int i = 0; i < 5; ++i) {
    // Captured by value, so each recipe keeps its own step after the loop ends: bottleok1 plays
    // step 0.
    book.push_back({"bottleok" + std::to_string(i + 1), [i] { return BottleOk(i); }});
  }
  return book;
}

}  // namespace Vesmora
