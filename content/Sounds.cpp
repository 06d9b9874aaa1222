#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double Pi = M_PI;

// A fixed-seed generator: the sounds come out the same on every build.
class TNoise {
public:
  explicit TNoise(uint64_t seed) : FState(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Uniform() { // [0, 1)
    FState ^= FState >> 12;
    FState ^= FState << 25;
    FState ^= FState >> 27;
    return ((FState * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
  }
  double White() { return 2 * Uniform() - 1; }

private:
  uint64_t FState;
};

// A two-pole band-pass filter whose centre may change from sample to sample.
class TBandPass {
public:
  double Next(double x, double centreHz, double q) {
    double w = 2 * Pi * centreHz / SoundRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double y = b0 * x + b2 * FX2 - a1 * FY1 - a2 * FY2;
    FX2 = FX1;
    FX1 = x;
    FY2 = FY1;
    FY1 = y;
    return y;
  }

private:
  double FX1 = 0, FX2 = 0, FY1 = 0, FY2 = 0;
};

std::vector<double> Silence(double seconds) {
  return std::vector<double>(static_cast<std::size_t>(seconds * SoundRate), 0.0);
}

double Time(std::size_t i) {
  return static_cast<double>(i) / SoundRate;
}

// Scales the sound so its loudest sample reaches `peak`, and fades its last milliseconds so it ends
// without a click.
void Finish(std::vector<double>& s, double peak) {
  double top = 0;
  for (double v : s)
    top = std::max(top, std::abs(v));
  std::size_t fade = std::min<std::size_t>(s.size(), SoundRate / 200);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double g = top > 0 ? peak / top : 0;
    if (i + fade >= s.size()) g *= static_cast<double>(s.size() - i) / static_cast<double>(fade + 1);
    s[i] *= g;
  }
}

// A short knock: a burst of filtered noise over a low thump.
std::vector<double> Click(uint64_t seed, double seconds, double ringHz, double thumpHz, double decay) {
  std::vector<double> s = Silence(seconds);
  TNoise noise(seed);
  TBandPass ring;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = Time(i);
    double burst = ring.Next(noise.White(), ringHz, 3.0) * std::exp(-t / decay);
    double thump = std::sin(2 * Pi * thumpHz * t) * std::exp(-t / (3 * decay));
    s[i] = burst + 0.6 * thump;
  }
  return s;
}

// A rising blip with a soft start.
std::vector<double> Blip() {
  std::vector<double> s = Silence(0.09);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = Time(i);
    double hz = 880 + 440 * std::min(1.0, t / 0.02);
    phase += 2 * Pi * hz / SoundRate;
    double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.025);
    s[i] = env * (std::sin(phase) + 0.25 * std::sin(2 * phase));
  }
  return s;
}

// Air rushing past: noise through a band that sweeps up and back down, swelling and fading.
std::vector<double> Whoosh() {
  const double length = 0.22;
  std::vector<double> s = Silence(length);
  TNoise noise(7);
  TBandPass band;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double x = Time(i) / length;
    double centre = 450 + 1500 * std::sin(Pi * std::pow(x, 0.8));
    double env = std::pow(std::sin(Pi * x), 2.0);
    s[i] = env * band.Next(noise.White(), centre, 1.6);
  }
  return s;
}

// One stroke of a snare drum at `start` seconds into `s`.
void Snare(std::vector<double>& s, TNoise& noise, double start, double loudness, double decay) {
  TBandPass body, rattle;
  std::size_t from = static_cast<std::size_t>(start * SoundRate);
  for (std::size_t i = from; i < s.size(); ++i) {
    double t = Time(i - from);
    if (t > decay * 7) break;
    double n = noise.White();
    double snap = rattle.Next(n, 3800, 0.9) * std::exp(-t / decay);
    double tone = std::sin(2 * Pi * 185 * t) * std::exp(-t / (0.6 * decay));
    s[i] += loudness * (snap + 0.45 * tone + 0.25 * body.Next(n, 900, 1.5) * std::exp(-t / (0.5 * decay)));
  }
}

// A roll that swells for two seconds and ends on an accent with a bass drum under it.
std::vector<double> DrumRoll() {
  std::vector<double> s = Silence(2.1);
  TNoise noise(11);
  const double end = 1.78;
  for (double t = 0; t < end; t += 1.0 / 17) {
    double jitter = 0.004 * noise.White();
    double swell = 0.35 + 0.55 * (t / end);
    double hand = (static_cast<int>(t * 17) % 2) ? 0.85 : 1.0; // alternate sticks
    Snare(s, noise, std::max(0.0, t + jitter), swell * hand * (0.9 + 0.1 * noise.Uniform()), 0.035);
  }
  Snare(s, noise, end, 1.3, 0.07);
  std::size_t from = static_cast<std::size_t>(end * SoundRate);
  for (std::size_t i = from; i < s.size(); ++i) {
    double t = Time(i - from);
    s[i] += 1.2 * std::sin(2 * Pi * (58 + 40 * std::exp(-t / 0.03)) * t) * std::exp(-t / 0.12);
  }
  return s;
}

// A crowd clapping: single claps at random moments, thickening quickly, dying away at the end.
std::vector<double> Applause() {
  const double length = 3.6;
  std::vector<double> s = Silence(length);
  TNoise noise(23);
  double t = 0;
  while (t < length - 0.1) {
    double density = 45 * std::min(1.0, t / 0.35) * std::min(1.0, (length - 0.1 - t) / 1.4);
    t += -std::log(1 - noise.Uniform()) / std::max(density, 4.0);
    if (t >= length - 0.1 || noise.Uniform() * 45 > density) continue;
    TBandPass band;
    double centre = 900 + 1700 * noise.Uniform(), decay = 0.006 + 0.012 * noise.Uniform();
    double loudness = 0.4 + 0.6 * noise.Uniform();
    std::size_t from = static_cast<std::size_t>(t * SoundRate);
    for (std::size_t i = from; i < s.size() && Time(i - from) < decay * 8; ++i) {
      double u = Time(i - from);
      s[i] +=
          loudness * band.Next(noise.White(), centre, 1.2) * std::min(1.0, u / 0.001) * std::exp(-u / decay);
    }
  }
  return s;
}

} // namespace

std::vector<TSoundFile> GameSounds() {
  std::vector<TSoundFile> sounds{
      {"bDown.wav", Click(3, 0.035, 2200, 170, 0.0035)},
      {"bUp.wav", Click(5, 0.03, 3300, 260, 0.0022)},
      {"Select.wav", Blip()},
      {"Turn.wav", Whoosh()},
      {"Drum.wav", DrumRoll()},
      {"Applause.wav", Applause()},
  };
  const double peaks[] = {0.55, 0.4, 0.45, 0.5, 0.85, 0.8};
  for (std::size_t i = 0; i < sounds.size(); ++i)
    Finish(sounds[i].Samples, peaks[i]);
  return sounds;
}
