// Scalar arithmetic as the game does it: floats, rounded half to even.
#pragma once

#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

namespace tharn {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kTiny = 1e-5f;

// Drops the fraction. Unlike a cast it is defined for every input: it saturates, and NaN gives 0.
constexpr int ToInt(double value) {
  using Limits = std::numeric_limits<int>;
  if (value != value) return 0;
  if (value >= Limits::max()) return Limits::max();
  if (value <= Limits::min()) return Limits::min();
  return static_cast<int>(value);
}

inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(double value) { return ToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }
inline float RoundTo(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::nearbyint(value * scale) / scale);
}

// Unlike std::clamp it takes bounds of another type, and crossed bounds give `low` or `high`.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

// For numbers, vectors and colours; `t` is clamped to 0..1.
template <class T>
constexpr T Lerp(T from, std::type_identity_t<T> to, float t) {
  static_assert(!std::is_integral_v<T>, "write the first value as a float");
  return from + (to - from) * Clamp01(t);
}
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
constexpr float MoveTowards(float from, float to, float step) {
  return Clamp(to, from - step, from + step);
}
constexpr float SmoothStep(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace tharn
