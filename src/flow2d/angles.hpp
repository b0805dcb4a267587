#pragma once

// Angles of the two-dimensional flows are typed and shown in degrees. The conversion factors
// are formed once, in single precision, from the seven-digit value of pi the program has
// always used, so every screen converts the same way.

namespace ventaro {

inline constexpr float kPi = 3.141593f;
inline constexpr float kDegreesToRadians = kPi / 180.0f;
inline constexpr float kRadiansToDegrees = 1.0f / kDegreesToRadians;

}  // namespace ventaro
