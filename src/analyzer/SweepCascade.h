// The analyzer's cascade of an element list over a grid of frequencies, shared by the sweep of
// the design and the sweeps of its variants so that both give the same bits.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analyzer/ChainMatrix.h"
#include "model/Network.h"

namespace qelmor {

// How one position acts in the cascade, found once per sweep.
enum class Arm {
  SeriesCapacitor,
  SeriesInductor,
  ShuntCapacitor,
  ShuntInductor,
  SeriesParallelLC,
  ShuntSeriesLC,
  SeriesFourElement,
  ShuntFourElement,
  Line,
  Coupled,
};

// A position with what its matrix needs at every frequency. For the lines, Length is the
// electrical length in radians at Reference hertz, so theta = Length * f / Reference.
struct SweptElement {
  Arm Kind = Arm::SeriesInductor;
  double Value = 0;  // the lumped value, or the line impedance Z
  double Even = 0, Odd = 0;
  double Length = 0, Reference = 1;
  double Henry = 0, Farad = 0;    // the parallel or series LC in one arm
  double Henry2 = 0, Farad2 = 0;  // a four-element arm's parallel pair
  // Real parts: the inductors' series resistance and the capacitors' parallel conductance (of
  // Value, or of the pairs above). Only a position with a loss takes the lossy arithmetic, so a
  // list of ideal parts is cascaded exactly as without them.
  bool Lossy = false;
  double HenryOhm = 0, FaradSiemens = 0;
  double Henry2Ohm = 0, Farad2Siemens = 0;
};

// The positions of an element list in cascade order.
std::vector<SweptElement> SweptElements(const Network& network);

// The tail of every message that refuses a network.
inline constexpr const char* kCannotSimulate = ", the network cannot be simulated...";

// What makes position k's matrix impossible to build (a zero value, line impedance or reference
// frequency, or ZE equal to ZO), or nothing.
std::optional<std::string> ElementProblem(const CascadePart& part, int k);

// The grid of a sweep and what every lumped arm's reactance takes from it: 2 pi f, and
// 0.5 / pi / f, so that 1 / (2 pi f C) is Half / C as the division in that order gives it.
struct SweepGrid {
  int Points = 0;
  std::vector<double> Frequency, Omega, Half;

  void Fill(std::span<const double> hertz);
};

// The running products of every point of a sweep, entry by entry: each element is applied to all
// points in one loop, and every point's arithmetic is the same as when it is cascaded alone.
struct RunningProducts {
  std::vector<double> ARe, AIm, BRe, BIm, CRe, CIm, DRe, DIm, DetRe, DetIm;

  void Start(int points);
  ChainMatrix At(int i) const {
    return {{ARe[i], AIm[i]},
            {BRe[i], BIm[i]},
            {CRe[i], CIm[i]},
            {DRe[i], DIm[i]},
            {DetRe[i], DetIm[i]}};
  }
  void Store(int i, const ChainMatrix& m) {
    ARe[i] = m.A.Re, AIm[i] = m.A.Im, BRe[i] = m.B.Re, BIm[i] = m.B.Im;
    CRe[i] = m.C.Re, CIm[i] = m.C.Im, DRe[i] = m.D.Re, DIm[i] = m.D.Im;
    DetRe[i] = m.Determinant.Re, DetIm[i] = m.Determinant.Im;
  }
};

// The running products times the element at every point of the grid.
void Cascade(RunningProducts& m, const SweptElement& e, const SweepGrid& g);

// The chain matrices of the whole list at every point of the grid.
void CascadeAll(RunningProducts& m, const std::vector<SweptElement>& elements, const SweepGrid& g);

}  // namespace qelmor
