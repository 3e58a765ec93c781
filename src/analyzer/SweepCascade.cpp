#include "analyzer/SweepCascade.h"

#include <cmath>

#include "analyzer/Complex.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr double kPi = kSimulationPi;

// A parallel coupled line section between diagonally opposite ports with the other two open:
// an open stub, a line of impedance (ZE - ZO) / 2 and the stub again.
ChainMatrix CoupledLineMatrix(double ze, double zo, double theta) {
  ChainMatrix stub;
  stub.B = {0, -zo / std::tan(theta)};
  ChainMatrix line;
  line.A = {std::cos(theta), 0};
  line.D = {std::cos(theta), 0};
  line.B = {0, (ze - zo) / 2 * std::sin(theta)};
  line.C = {0, 2 * std::sin(theta) / (ze - zo)};
  return ChainMultiply(ChainMultiply(stub, line), stub);
}

SweptElement SweptElementOf(const CascadePart& part) {
  const NetworkElement& e = *part.Element;
  switch (part.Kind) {
    case ElementKind::SeriesCapacitor:
      return {Arm::SeriesCapacitor, part.Value};
    case ElementKind::SeriesInductor:
      return {Arm::SeriesInductor, part.Value};
    case ElementKind::ShuntCapacitor:
      return {Arm::ShuntCapacitor, part.Value};
    case ElementKind::ShuntInductor:
      return {Arm::ShuntInductor, part.Value};
    case ElementKind::SeriesArmParallelLC:
      return {.Kind = Arm::SeriesParallelLC, .Henry = e.Henry, .Farad = e.Farad};
    case ElementKind::ShuntArmSeriesLC:
      return {.Kind = Arm::ShuntSeriesLC, .Henry = e.Henry, .Farad = e.Farad};
    case ElementKind::SeriesArmFourElement:
    case ElementKind::ShuntArmFourElement:
      return {.Kind = part.Kind == ElementKind::SeriesArmFourElement ? Arm::SeriesFourElement
                                                                     : Arm::ShuntFourElement,
              .Henry = e.Henry,
              .Farad = e.Farad,
              .Henry2 = e.Henry2,
              .Farad2 = e.Farad2};
    // CascadeParts splits these into their inductor and capacitor.
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmParallelLC:
      break;
    case ElementKind::Line:
      return {Arm::Line, e.Impedance, 0, 0, e.Degrees * kPi / 180, e.ReferenceHertz};
    case ElementKind::CoupledLineSection:
      return {Arm::Coupled,    0, e.Impedance, e.OddImpedance, e.Degrees * kPi / 180,
              e.ReferenceHertz};
  }
  return {};
}

// The losses of the parts a position holds: a split resonator's inductor or capacitor keeps
// only its own.
void TakeLosses(SweptElement& swept, const CascadePart& part) {
  const NetworkElement& e = *part.Element;
  switch (part.Kind) {
    case ElementKind::SeriesInductor:
    case ElementKind::ShuntInductor:
      swept.HenryOhm = e.HenryOhm;
      break;
    case ElementKind::SeriesCapacitor:
    case ElementKind::ShuntCapacitor:
      swept.FaradSiemens = e.FaradSiemens;
      break;
    case ElementKind::SeriesArmFourElement:
    case ElementKind::ShuntArmFourElement:
      swept.Henry2Ohm = e.Henry2Ohm;
      swept.Farad2Siemens = e.Farad2Siemens;
      [[fallthrough]];
    case ElementKind::SeriesArmParallelLC:
    case ElementKind::ShuntArmSeriesLC:
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmParallelLC:
      swept.HenryOhm = e.HenryOhm;
      swept.FaradSiemens = e.FaradSiemens;
      break;
    case ElementKind::Line:
    case ElementKind::CoupledLineSection:
      return;
  }
  swept.Lossy = swept.HenryOhm != 0 || swept.FaradSiemens != 0 || swept.Henry2Ohm != 0 ||
                swept.Farad2Siemens != 0;
}

}  // namespace

std::vector<SweptElement> SweptElements(const Network& network) {
  std::vector<SweptElement> elements;
  for (const CascadePart& part : CascadeParts(network)) {
    elements.push_back(SweptElementOf(part));
    TakeLosses(elements.back(), part);
  }
  return elements;
}

void SweepGrid::Fill(std::span<const double> hertz) {
  Points = static_cast<int>(hertz.size());
  Frequency.assign(hertz.begin(), hertz.end());
  Omega.resize(hertz.size());
  Half.resize(hertz.size());
  for (int i = 0; i < Points; ++i) {
    Omega[i] = 2 * kPi * Frequency[i];
    Half[i] = 0.5 / kPi / Frequency[i];
  }
}

void RunningProducts::Start(int points) {
  for (std::vector<double>* entry :
       {&ARe, &AIm, &BRe, &BIm, &CRe, &CIm, &DRe, &DIm, &DetRe, &DetIm}) {
    entry->resize(points);
  }
  for (int i = 0; i < points; ++i) Store(i, ChainMatrix{});
}

namespace {

// Each running product times a series impedance [1 z; 0 1] or a shunt admittance [1 0; y 1],
// z or y of point i given by `immittance`: only two entries change, each as the full product would
// compute it (the entries times one and zero add nothing), and the determinant stays one.
template <typename Immittance>
void CascadeSeries(RunningProducts& m, int points, Immittance immittance) {
  for (int i = 0; i < points; ++i) {
    const Complex z = immittance(i);
    const Complex b = ComplexAdd(ComplexMul({m.ARe[i], m.AIm[i]}, z), {m.BRe[i], m.BIm[i]});
    const Complex d = ComplexAdd(ComplexMul({m.CRe[i], m.CIm[i]}, z), {m.DRe[i], m.DIm[i]});
    m.BRe[i] = b.Re, m.BIm[i] = b.Im, m.DRe[i] = d.Re, m.DIm[i] = d.Im;
  }
}
template <typename Immittance>
void CascadeShunt(RunningProducts& m, int points, Immittance immittance) {
  for (int i = 0; i < points; ++i) {
    const Complex y = immittance(i);
    const Complex a = ComplexAdd({m.ARe[i], m.AIm[i]}, ComplexMul({m.BRe[i], m.BIm[i]}, y));
    const Complex c = ComplexAdd({m.CRe[i], m.CIm[i]}, ComplexMul({m.DRe[i], m.DIm[i]}, y));
    m.ARe[i] = a.Re, m.AIm[i] = a.Im, m.CRe[i] = c.Re, m.CIm[i] = c.Im;
  }
}
// Each running product times the whole matrix `section` gives for point i.
template <typename Section>
void CascadeMatrix(RunningProducts& m, int points, Section section) {
  for (int i = 0; i < points; ++i) m.Store(i, ChainMultiply(m.At(i), section(i)));
}

Complex Reciprocal(Complex z) {
  const double magnitude = z.Re * z.Re + z.Im * z.Im;
  return {z.Re / magnitude, -z.Im / magnitude};
}

// The lossy parts at angular frequency w: an inductor R + jwL, a capacitor G + jwC.
Complex InductorImpedance(double henry, double ohm, double w) {
  return {ohm, w * henry};
}
Complex CapacitorAdmittance(double farad, double siemens, double w) {
  return {siemens, w * farad};
}

// An element with losses: every arm's complex immittance, formed from the parts' own.
void CascadeLossy(RunningProducts& m, const SweptElement& e, const SweepGrid& g) {
  const int n = g.Points;
  // A four-element arm's series pair (impedance) and parallel pair (admittance).
  const auto seriesPair = [&](double w) {
    return ComplexAdd(InductorImpedance(e.Henry, e.HenryOhm, w),
                      Reciprocal(CapacitorAdmittance(e.Farad, e.FaradSiemens, w)));
  };
  const auto parallelPair = [&](double henry, double ohm, double farad, double siemens, double w) {
    return ComplexAdd(Reciprocal(InductorImpedance(henry, ohm, w)),
                      CapacitorAdmittance(farad, siemens, w));
  };
  switch (e.Kind) {
    case Arm::SeriesCapacitor:
      return CascadeSeries(m, n, [&](int i) {
        return Reciprocal(CapacitorAdmittance(e.Value, e.FaradSiemens, g.Omega[i]));
      });
    case Arm::SeriesInductor:
      return CascadeSeries(
          m, n, [&](int i) { return InductorImpedance(e.Value, e.HenryOhm, g.Omega[i]); });
    case Arm::ShuntCapacitor:
      return CascadeShunt(
          m, n, [&](int i) { return CapacitorAdmittance(e.Value, e.FaradSiemens, g.Omega[i]); });
    case Arm::ShuntInductor:
      return CascadeShunt(m, n, [&](int i) {
        return Reciprocal(InductorImpedance(e.Value, e.HenryOhm, g.Omega[i]));
      });
    case Arm::SeriesParallelLC:
      return CascadeSeries(m, n, [&](int i) {
        return Reciprocal(parallelPair(e.Henry, e.HenryOhm, e.Farad, e.FaradSiemens, g.Omega[i]));
      });
    case Arm::ShuntSeriesLC:
      return CascadeShunt(m, n, [&](int i) { return Reciprocal(seriesPair(g.Omega[i])); });
    case Arm::SeriesFourElement:
      return CascadeSeries(m, n, [&](int i) {
        const Complex y =
            parallelPair(e.Henry2, e.Henry2Ohm, e.Farad2, e.Farad2Siemens, g.Omega[i]);
        return Reciprocal(ComplexAdd(Reciprocal(seriesPair(g.Omega[i])), y));
      });
    case Arm::ShuntFourElement:
      return CascadeShunt(m, n, [&](int i) {
        const Complex y =
            parallelPair(e.Henry2, e.Henry2Ohm, e.Farad2, e.Farad2Siemens, g.Omega[i]);
        return Reciprocal(ComplexAdd(seriesPair(g.Omega[i]), Reciprocal(y)));
      });
    case Arm::Line:
    case Arm::Coupled:
      return;  // lines have no part losses
  }
}

}  // namespace

// Every element is reciprocal, so each keeps the determinant 1 a ChainMatrix starts with (a line's
// cos^2 + sin^2, a coupled section's stub * line * stub).
void Cascade(RunningProducts& m, const SweptElement& e, const SweepGrid& g) {
  if (e.Lossy) return CascadeLossy(m, e, g);
  const int n = g.Points;
  switch (e.Kind) {
    case Arm::SeriesCapacitor:
      return CascadeSeries(m, n, [&](int i) { return Complex{0, -g.Half[i] / e.Value}; });
    case Arm::SeriesInductor:
      return CascadeSeries(m, n, [&](int i) { return Complex{0, g.Omega[i] * e.Value}; });
    case Arm::ShuntCapacitor:
      return CascadeShunt(m, n, [&](int i) { return Complex{0, g.Omega[i] * e.Value}; });
    case Arm::ShuntInductor:
      return CascadeShunt(m, n, [&](int i) { return Complex{0, -g.Half[i] / e.Value}; });
    case Arm::Line:
      return CascadeMatrix(m, n, [&](int i) {
        const double theta = e.Length * g.Frequency[i] / e.Reference;
        ChainMatrix line;
        line.A = {std::cos(theta), 0};
        line.D = {std::cos(theta), 0};
        line.B = {0, e.Value * std::sin(theta)};
        line.C = {0, (1 / e.Value) * std::sin(theta)};
        return line;
      });
    case Arm::Coupled:
      return CascadeMatrix(m, n, [&](int i) {
        return CoupledLineMatrix(e.Even, e.Odd, e.Length * g.Frequency[i] / e.Reference);
      });
    case Arm::SeriesParallelLC:
      return CascadeSeries(m, n, [&](int i) {
        const double susceptance = g.Omega[i] * e.Farad - g.Half[i] / e.Henry;
        return Complex{0, -1 / susceptance};
      });
    case Arm::ShuntSeriesLC:
      return CascadeShunt(m, n, [&](int i) {
        const double reactance = g.Omega[i] * e.Henry - g.Half[i] / e.Farad;
        return Complex{0, -1 / reactance};
      });
    // The series pair's reactance X and the parallel pair's susceptance B: a series arm's
    // admittance j(B - 1/X), a shunt arm's impedance j(X - 1/B).
    case Arm::SeriesFourElement:
      return CascadeSeries(m, n, [&](int i) {
        const double reactance = g.Omega[i] * e.Henry - g.Half[i] / e.Farad;
        const double susceptance = g.Omega[i] * e.Farad2 - g.Half[i] / e.Henry2;
        return Complex{0, -1 / (susceptance - 1 / reactance)};
      });
    case Arm::ShuntFourElement:
      return CascadeShunt(m, n, [&](int i) {
        const double reactance = g.Omega[i] * e.Henry - g.Half[i] / e.Farad;
        const double susceptance = g.Omega[i] * e.Farad2 - g.Half[i] / e.Henry2;
        return Complex{0, -1 / (reactance - 1 / susceptance)};
      });
  }
}

void CascadeAll(RunningProducts& m, const std::vector<SweptElement>& elements, const SweepGrid& g) {
  m.Start(g.Points);
  for (const SweptElement& element : elements) Cascade(m, element, g);
}

namespace {

std::string ElementText(int k, const std::string& kind) {
  return " Element " + PlainNumber(k) + " (" + kind + ")";
}

}  // namespace

std::optional<std::string> ElementProblem(const CascadePart& part, int k) {
  const NetworkElement& e = *part.Element;
  const auto element = [&] { return ElementText(k, std::string(ElementKindWord(part.Kind))); };
  switch (part.Kind) {
    case ElementKind::SeriesInductor:
    case ElementKind::ShuntCapacitor:
      return std::nullopt;
    case ElementKind::SeriesCapacitor:
    case ElementKind::ShuntInductor:
      if (part.Value == 0) return element() + " has a value of zero" + kCannotSimulate;
      return std::nullopt;
    case ElementKind::SeriesArmParallelLC:
    case ElementKind::ShuntArmSeriesLC:
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmParallelLC:
      if (e.Henry == 0 || e.Farad == 0) return element() + " has a value of zero" + kCannotSimulate;
      return std::nullopt;
    case ElementKind::SeriesArmFourElement:
    case ElementKind::ShuntArmFourElement:
      if (e.Henry == 0 || e.Farad == 0 || e.Henry2 == 0 || e.Farad2 == 0) {
        return element() + " has a value of zero" + kCannotSimulate;
      }
      return std::nullopt;
    case ElementKind::Line:
      if (e.Impedance == 0) return element() + " has a line impedance of zero" + kCannotSimulate;
      if (e.ReferenceHertz == 0) {
        return element() + " has a reference frequency of zero" + kCannotSimulate;
      }
      return std::nullopt;
    case ElementKind::CoupledLineSection:
      if (e.Impedance == e.OddImpedance) {
        return element() + " has equal even and odd mode impedances" + kCannotSimulate;
      }
      if (e.ReferenceHertz == 0) {
        return element() + " has a reference frequency of zero" + kCannotSimulate;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qelmor
