#include "analyzer/SweepPolar.h"

namespace qelmor {

Complex PolarValueToRect(const PolarValue& value) {
  return PolarToRect(value.Magnitude, value.AngleDegrees * kSimulationPi / 180);
}

}  // namespace qelmor
