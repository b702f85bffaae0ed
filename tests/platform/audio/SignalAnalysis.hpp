#pragma once
// Measurements on rendered or generated sound for the audio tests.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <span>
#include <vector>

namespace audiotest {

inline constexpr double kTwoPi = 6.283185307179586476925;

inline double rms(std::span<const float> x) {
  if (x.empty()) return 0;
  double s = 0;
  for (float v : x) s += double(v) * v;
  return std::sqrt(s / double(x.size()));
}

inline double peak(std::span<const float> x) {
  double p = 0;
  for (float v : x) p = std::max(p, double(std::abs(v)));
  return p;
}

// One channel of an interleaved buffer.
inline std::vector<float> channel(const std::vector<float>& interleaved, int ch, int channels) {
  std::vector<float> out(interleaved.size() / size_t(channels));
  for (size_t i = 0; i < out.size(); ++i) out[i] = interleaved[i * size_t(channels) + size_t(ch)];
  return out;
}

// Amplitude of the component at `hz` (Goertzel over the whole span, rectangular window): a
// sine of amplitude A over whole cycles reads A.
inline double toneAmplitude(std::span<const float> x, double sampleRate, double hz) {
  const double w = kTwoPi * hz / sampleRate;
  const double c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    const double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double re = s1 - s2 * std::cos(w), im = s2 * std::sin(w);
  return 2 * std::sqrt(re * re + im * im) / double(x.size());
}

inline void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> wl = std::polar(1.0, -kTwoPi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// Magnitude spectrum of x, zero-padded to at least `minSize` (a power of two); bin k is
// k × sampleRate / size Hz. A Hann window suits a cut from a longer sound; a whole loop, or a
// one-shot that starts and ends in silence, needs none (the window would hide its onset).
inline std::vector<double> spectrum(std::span<const float> x, size_t minSize = 1u << 17, bool hann = true) {
  size_t n = 1;
  while (n < std::max(minSize, x.size())) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < x.size(); ++i)
    a[i] = hann ? x[i] * (0.5 - 0.5 * std::cos(kTwoPi * double(i) / double(x.size()))) : x[i];
  fft(a);
  std::vector<double> mag(n / 2);
  for (size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
  return mag;
}

// The strongest frequency between lo and hi Hz, refined between bins by a parabola.
inline double dominantFrequency(std::span<const float> x, double sampleRate, double lo, double hi) {
  const auto mag = spectrum(x);
  const double binHz = sampleRate / double(mag.size() * 2);
  const auto k0 = std::max<size_t>(1, size_t(lo / binHz)), k1 = std::min(mag.size() - 2, size_t(hi / binHz));
  size_t best = k0;
  for (size_t k = k0; k <= k1; ++k)
    if (mag[k] > mag[best]) best = k;
  const double a = mag[best - 1], b = mag[best], c = mag[best + 1];
  const double denom = a - 2 * b + c;
  const double offset = denom != 0 ? 0.5 * (a - c) / denom : 0;
  return (double(best) + offset) * binHz;
}

// Power-weighted mean frequency of a whole loop or one-shot.
inline double spectralCentroid(std::span<const float> x, double sampleRate) {
  const auto mag = spectrum(x, 1u << 14, false);
  const double binHz = sampleRate / double(mag.size() * 2);
  double num = 0, den = 0;
  for (size_t k = 1; k < mag.size(); ++k) {
    num += double(k) * binHz * mag[k] * mag[k];
    den += mag[k] * mag[k];
  }
  return den > 0 ? num / den : 0;
}

// Normalised correlation of x with itself `lag` samples later, taken circularly (x a loop).
inline double circularCorrelation(std::span<const float> x, size_t lag) {
  double num = 0, den = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    num += double(x[i]) * x[(i + lag) % x.size()];
    den += double(x[i]) * x[i];
  }
  return den > 0 ? num / den : 0;
}

// How much larger the loop's seam (last sample into first) is than anything near it, for
// differences of `order` 1 (steps: a click) or 2 (bends: a kink in the slope): the largest
// difference whose stencil straddles the seam over the largest among the `span` samples on
// either side. About 1 or below for a seamless loop, far above 1 at a click.
inline double seamRatio(std::span<const float> loop, int order, size_t span = 32) {
  const size_t n = loop.size();
  auto at = [&](size_t i) { return double(loop[i % n]); };
  double seam = 0, around = 1e-12;
  for (size_t k = n - span; k < n + span; ++k) {
    const double d = order == 1 ? at(k + 1) - at(k) : at(k + 1) - 2 * at(k) + at(k - 1);
    const bool straddles = order == 1 ? k == n - 1 : (k == n - 1 || k == n);
    (straddles ? seam : around) = std::max(straddles ? seam : around, std::abs(d));
  }
  return seam / around;
}

}  // namespace audiotest
