// pi as every design formula takes it: five decimals, so that the designed values come out as
// the designs have always given them. The sweep computes with its own, longer pi.
#pragma once

namespace qelmor {

inline constexpr double kDesignPi = 3.14159;
inline constexpr double kDesignTwoPi = 2 * kDesignPi;
inline constexpr double kDesignHalfPi = kDesignPi / 2;  // 1.570795

}  // namespace qelmor
