#include "support/LossyParts.h"

namespace qelmor {

PartQ Qs(double inductors, double capacitors, double hertz) {
  PartQ q;
  q.Inductors = inductors;
  q.Capacitors = capacitors;
  q.ReferenceHertz = hertz;
  return q;
}

Network EveryLumpedKind() {
  using K = ElementKind;
  return {LumpedElement(K::SeriesInductor, {1, 2}, 10e-9),
          LumpedElement(K::ShuntCapacitor, {2, 0}, 4e-12),
          LumpedElement(K::SeriesCapacitor, {2, 3}, 8e-12),
          LumpedElement(K::ShuntInductor, {3, 0}, 6e-9),
          ResonatorElement(K::SeriesArmSeriesLC, {3, 4}, 5e-9, 3e-12),
          ResonatorElement(K::ShuntArmParallelLC, {4, 0}, 2e-9, 9e-12),
          ResonatorElement(K::SeriesArmParallelLC, {4, 5}, 3e-9, 2e-12),
          ResonatorElement(K::ShuntArmSeriesLC, {5, 0}, 5e-9, 3e-12),
          FourElementArm(K::SeriesArmFourElement, {5, 6}, 4e-9, 3e-12, 2e-9, 5e-12),
          FourElementArm(K::ShuntArmFourElement, {6, 0}, 3e-9, 4e-12, 6e-9, 1e-12),
          LineElement({6, 7}, 35, 60, 1e9)};
}

}  // namespace qelmor
