// The constants of free space the line models share (CODATA 2018).
#pragma once

namespace qelmor {

inline constexpr double kSpeedOfLight = 299792458.0;           // c0, m/s
inline constexpr double kMagneticConstant = 1.25663706212e-6;  // mu0, H/m
inline constexpr double kFreeSpaceImpedance = 376.730313668;   // eta0 = mu0 c0, ohm

}  // namespace qelmor
