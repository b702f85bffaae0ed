#pragma once
// Private building blocks of AudioSynth: a portable seeded generator, a biquad filter, and
// helpers that write into a loop buffer circularly so the finished clip wraps without a seam.
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::synth {

inline constexpr double kTwoPi = 6.283185307179586476925;

// PCG32 (O'Neill): the same numbers on every compiler and library, unlike std distributions.
class Rng {
 public:
  explicit Rng(uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed + 0x853c49e6748fea9bULL;
    next();
  }
  uint32_t next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // 0 <= u < 1.
  double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }
  // -1 <= b < 1.
  double bipolar() { return uniform() * 2.0 - 1.0; }

 private:
  uint64_t state_;
};

// Direct form I biquad with the usual cookbook designs (R. Bristow-Johnson).
class Biquad {
 public:
  static Biquad lowPass(double hz, double q, double sampleRate) { return design(0, hz, q, sampleRate); }
  static Biquad highPass(double hz, double q, double sampleRate) { return design(1, hz, q, sampleRate); }
  // Peak gain 1 at the centre.
  static Biquad bandPass(double hz, double q, double sampleRate) { return design(2, hz, q, sampleRate); }

  double process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }
  void reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  static Biquad design(int kind, double hz, double q, double sampleRate) {
    const double w = kTwoPi * hz / sampleRate;
    const double c = std::cos(w), s = std::sin(w), alpha = s / (2.0 * q);
    double b0, b1, b2;
    if (kind == 0) {
      b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2;
    } else if (kind == 1) {
      b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2;
    } else {
      b0 = alpha; b1 = 0; b2 = -alpha;
    }
    const double a0 = 1 + alpha;
    Biquad f;
    f.b0_ = b0 / a0; f.b1_ = b1 / a0; f.b2_ = b2 / a0;
    f.a1_ = -2 * c / a0; f.a2_ = (1 - alpha) / a0;
    return f;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Filters a loop as if it had been playing forever: one pass settles the filter's state on the
// loop's own end, the second writes the output, so the result is periodic like its input
// (to within the filter's decay over one loop length).
inline void filterLoop(std::vector<double>& loop, Biquad f) {
  for (double v : loop) f.process(v);
  for (double& v : loop) v = f.process(v);
}

// Filters a one-shot sound from silence.
inline void filterOnce(std::vector<double>& buf, Biquad f) {
  for (double& v : buf) v = f.process(v);
}

// Adds fn(t), t in seconds from `startSample` (fractional), for `seconds`, into the loop,
// wrapping past its end.
template <class Fn>
void addWrapped(std::vector<double>& loop, double startSample, double seconds, double sampleRate, Fn&& fn) {
  const auto n = static_cast<int64_t>(loop.size());
  if (n == 0) return;
  const auto first = static_cast<int64_t>(std::ceil(startSample));
  const auto count = static_cast<int64_t>(seconds * sampleRate);
  for (int64_t k = 0; k < count; ++k) {
    const int64_t idx = first + k;
    const double t = (static_cast<double>(idx) - startSample) / sampleRate;
    int64_t w = idx % n;
    if (w < 0) w += n;
    loop[static_cast<size_t>(w)] += fn(t);
  }
}

// Adds gain × e^(−t/tau) × sin(2π hz t), t in seconds from `startSample` (fractional), into
// the loop, wrapping past its end, until it has decayed below 1e-4 of its start (or for the
// loop's length). Worked by a rotating phasor: one complex multiply per sample.
inline void addDampedSine(std::vector<double>& loop, double startSample, double sampleRate, double gain, double tau,
                          double hz) {
  const auto n = static_cast<int64_t>(loop.size());
  if (n == 0 || tau <= 0) return;
  const auto first = static_cast<int64_t>(std::ceil(startSample));
  const auto count = std::min<int64_t>(n, static_cast<int64_t>(9.2 * tau * sampleRate) + 1);
  const double t0 = (static_cast<double>(first) - startSample) / sampleRate;
  const double w = kTwoPi * hz;
  double re = gain * std::exp(-t0 / tau) * std::cos(w * t0), im = gain * std::exp(-t0 / tau) * std::sin(w * t0);
  const double decay = std::exp(-1.0 / (tau * sampleRate));
  const double cr = decay * std::cos(w / sampleRate), ci = decay * std::sin(w / sampleRate);
  int64_t idx = first % n;
  if (idx < 0) idx += n;
  for (int64_t k = 0; k < count; ++k) {
    loop[static_cast<size_t>(idx)] += im;
    const double nr = re * cr - im * ci;
    im = re * ci + im * cr;
    re = nr;
    if (++idx == n) idx = 0;
  }
}

// Adds a burst of noise, level × (1 − e^(−t/attack)) × e^(−t/decay) × (uniform −1..1), from
// `startSample` (fractional), wrapping past the loop's end, for 9.2 decay times.
inline void addNoiseBurst(std::vector<double>& loop, double startSample, double sampleRate, double level,
                          double attack, double decay, Rng& rng) {
  const auto n = static_cast<int64_t>(loop.size());
  if (n == 0 || attack <= 0 || decay <= 0) return;
  const auto first = static_cast<int64_t>(std::ceil(startSample));
  const auto count = std::min<int64_t>(n, static_cast<int64_t>(9.2 * decay * sampleRate) + 1);
  const double t0 = (static_cast<double>(first) - startSample) / sampleRate;
  const double fast = 1.0 / attack + 1.0 / decay;
  double slowEnv = std::exp(-t0 / decay), fastEnv = std::exp(-t0 * fast);
  const double slowStep = std::exp(-1.0 / (decay * sampleRate)), fastStep = std::exp(-fast / sampleRate);
  int64_t idx = first % n;
  if (idx < 0) idx += n;
  for (int64_t k = 0; k < count; ++k) {
    loop[static_cast<size_t>(idx)] += level * (slowEnv - fastEnv) * rng.bipolar();
    slowEnv *= slowStep;
    fastEnv *= fastStep;
    if (++idx == n) idx = 0;
  }
}

inline void removeMean(std::vector<double>& buf) {
  if (buf.empty()) return;
  double m = 0;
  for (double v : buf) m += v;
  m /= static_cast<double>(buf.size());
  for (double& v : buf) v -= m;
}

inline double peakOf(const std::vector<double>& buf) {
  double p = 0;
  for (double v : buf) p = std::max(p, std::abs(v));
  return p;
}

inline void normalise(std::vector<double>& buf, double peak) {
  const double p = peakOf(buf);
  if (p <= 0) return;
  for (double& v : buf) v *= peak / p;
}

// Fades the last `seconds` of a one-shot to zero (raised cosine) so it ends without a click.
inline void fadeOutTail(std::vector<double>& buf, double seconds, double sampleRate) {
  const auto n = std::min(buf.size(), static_cast<size_t>(seconds * sampleRate));
  for (size_t i = 0; i < n; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * static_cast<double>(i) / static_cast<double>(n));
    buf[buf.size() - 1 - i] *= g;
  }
}

inline std::vector<float> toFloat(const std::vector<double>& buf) {
  std::vector<float> out(buf.size());
  for (size_t i = 0; i < buf.size(); ++i) out[i] = static_cast<float>(buf[i]);
  return out;
}

}  // namespace platform::synth
