#include "distributed/SirDesigner.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "distributed/CoupledSections.h"
#include "lumped/DesignerRules.h"
#include "lumped/LadderRules.h"
#include "model/DesignValues.h"
#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NumberText.h"
#include "model/QuantityText.h"

namespace qelmor {
namespace {

constexpr const char* kImpedanceTitle = "Error in Resonator Impedance!";
constexpr const char* kSectionTitle = "Error in Coupled Line Section!";

// How far Z2 may be from the source resistance before the resonators are said to detune.
constexpr double kDetuningTolerance = 0.01;

double CentreOf(double lower, double upper) {
  return std::sqrt(lower * upper);
}

// A Z1 or Z2 box in ohm; a prefix or "ohm" converts.
double ImpedanceOf(const std::string& text) {
  return LeadingQuantity(text, NumberUnit::Ohm, 1);
}

// The resonator of the boxes' impedances at a centre frequency in the boxes' unit.
ResonatorValues ResonatorOf(const SirEntries& entries, double f0) {
  return ComputeResonator(ImpedanceOf(entries.Z1Text), ImpedanceOf(entries.Z2Text), f0);
}

// Z1 and Z2 must read as finite impedances above zero; each refused box has its own message.
bool ImpedancesUsable(const SirEntries& entries, Dialogs& dialogs) {
  bool usable = true;
  const auto check = [&](const char* name, const std::string& text) {
    if (UsablePositive(ImpedanceOf(text))) return;
    dialogs.ShowMessage(NamedEntryMessage(name, text), kImpedanceTitle);
    usable = false;
  };
  check("Z1", entries.Z1Text);
  check("Z2", entries.Z2Text);
  return usable;
}

// The impedance ratios K = Z2/Z1 a resonator is designed for: the summary shows K with at most
// six decimals, and past these the spurious frequencies and the line's angle lose their meaning.
constexpr double kLowestImpedanceRatio = 1e-6;
constexpr double kHighestImpedanceRatio = 1e6;

// Z1 and Z2 of a ratio outside that range are refused at the box further from the system
// impedance in decades.
bool ImpedanceRatioUsable(const SirEntries& entries, double systemImpedance, Dialogs& dialogs) {
  const double z1 = ImpedanceOf(entries.Z1Text);
  const double z2 = ImpedanceOf(entries.Z2Text);
  const double k = z2 / z1;
  if (k >= kLowestImpedanceRatio && k <= kHighestImpedanceRatio) return true;
  const auto decades = [&](double z) { return std::fabs(std::log10(z / systemImpedance)); };
  const bool first = decades(z1) >= decades(z2);
  dialogs.ShowMessage(
      NamedEntryMessage(first ? "Z1" : "Z2", first ? entries.Z1Text : entries.Z2Text),
      kImpedanceTitle);
  return false;
}

// A coupled section whose inverter is not below tan(theta) has no real even- and odd-mode
// impedances.
std::string UnrealizableSectionsMessage(const SirDesignQuantities& d) {
  const std::string sections = NumberListText(d.UnrealizableSections);
  const bool several = d.UnrealizableSections.size() > 1;
  return std::string(" Coupled line section") + (several ? "s " : " ") + sections + " of " +
         PlainNumber(d.Order + 1) + " cannot be realized: J/Y0 must stay below tan(Theta)=" +
         FormatTwoToSixDecimals(std::tan(d.Resonator.Theta)) +
         ", please choose a narrower band or a larger K=Z2/Z1...";
}

void StoreSirDesign(Workspace& workspace, const SirDesignQuantities& d, const BandEdges& band) {
  DesignState& state = workspace.Design;
  CircuitDescription& circuit = workspace.Circuit;
  const int order = d.Order;
  state.PrototypeValues[0] = d.G[0];
  state.PrototypeValues[order + 1] = d.G[order + 1];
  circuit.SourceTermination = state.SourceResistance;
  circuit.LoadTermination = state.LoadResistance;
  circuit.FilterTitle = "Stepped Impedance Resonator Band Pass Filter";
  SetBandSweepRange(circuit, band);
  circuit.Elements.clear();
  const double frequency = d.F0 / circuit.FrequencyScale;
  const double halfDegrees = d.Resonator.ThetaDegrees();
  const double lineDegrees = 360 * d.Resonator.Theta / kDesignPi;
  int node = 1;
  for (int k = 0; k <= order; ++k) {
    PlaceCoupledSection(circuit, node, {d.Even[k], d.Odd[k], halfDegrees, frequency});
    if (k == order) break;
    circuit.Elements.push_back(
        LineElement({node, node + 1}, d.Z1, lineDegrees, circuit.FrequencyScale * frequency));
    node += 1;
  }
  circuit.ElementCount = static_cast<int>(circuit.Elements.size());
}

bool Detuned(double z2, double sourceResistance) {
  return std::abs(z2 - sourceResistance) > kDetuningTolerance * sourceResistance;
}

}  // namespace

SirDesignQuantities ComputeSirDesign(const Workspace& workspace, const SirEntries& entries,
                                     const BandEdges& band) {
  const int order = DesignerOrder(workspace.Design);
  const DesignState& state = workspace.Design;
  const double scale = workspace.Circuit.FrequencyScale;
  SirDesignQuantities d;
  d.Order = order;
  d.Z1 = ImpedanceOf(entries.Z1Text);
  const double f1 = band.Lower / scale;
  const double f2 = band.Upper / scale;
  const double f0Unit = CentreOf(f1, f2);
  d.Resonator = ResonatorOf(entries, f0Unit);
  d.W = (f2 - f1) / f0Unit;
  d.F0 = CentreOf(band.Lower, band.Upper);

  std::array<double, kPrototypeSlots>& g = d.G;
  g = state.PrototypeValues;
  g[0] = 1;
  g[order + 1] = state.SourceResistance / state.LoadResistance;
  // The inverters normalized to Y0 = 1/Rs.
  const double wTheta = 2 * d.W * d.Resonator.Theta;
  d.Inverters[0] = std::sqrt(wTheta / (g[0] * g[1]));
  for (int i = 1; i < order; ++i) d.Inverters[i] = wTheta / std::sqrt(g[i] * g[i + 1]);
  d.Inverters[order] = std::sqrt(wTheta / (g[order] * g[order + 1]));

  const double rs = state.SourceResistance;
  const double tangent = std::tan(d.Resonator.Theta);
  const double sine = std::sin(d.Resonator.Theta);
  for (int k = 0; k <= order; ++k) {
    const double j = d.Inverters[k];
    const double ratio = j / tangent;
    const double denominator = 1 - ratio * ratio;
    if (!(denominator > 0)) d.UnrealizableSections.push_back(k + 1);
    d.Even[k] = rs * (1 + j / sine + j * j) / denominator;
    d.Odd[k] = rs * (1 - j / sine + j * j) / denominator;
  }
  return d;
}

double ResonatorValues::ThetaDegrees() const {
  return 180 * Theta / kDesignPi;
}

ResonatorValues ComputeResonator(double z1, double z2, double f0) {
  ResonatorValues r;
  r.K = z2 / z1;
  r.Theta = std::atan(std::sqrt(r.K));
  r.FirstSpurious = f0 * (kDesignPi / 2) / r.Theta;
  r.SecondSpurious = f0 * (2 * r.FirstSpurious / f0 - 1);
  r.ThirdSpurious = 2 * r.FirstSpurious;
  return r;
}

ResonatorSummary SummaryOf(const ResonatorValues& resonator) {
  return {FormatTwoToSixDecimals(resonator.K), FormatTwoToSixDecimals(resonator.ThetaDegrees()),
          FormatTwoToSixDecimals(resonator.FirstSpurious),
          FormatTwoToSixDecimals(resonator.SecondSpurious),
          FormatTwoToSixDecimals(resonator.ThirdSpurious)};
}

std::string DetuningMessage(double z2, double sourceResistance) {
  return " The coupled sections are designed on the system impedance, so the resonators tune "
         "at the centre frequency only when Z2 equals it: Z2 is " +
         PlainNumber(z2) + " ohm and the system impedance is " + PlainNumber(sourceResistance) +
         " ohm. The design is written as asked; set Z2=" + PlainNumber(sourceResistance) +
         " (and Z1 from the K you want) for a tuned filter...";
}

SirDesignerView OpenSirDesigner(Workspace& workspace) {
  workspace.Design.DesignerWindowText = workspace.Design.SirNotesText;
  SirDesignerView view;
  const SirEntries& entries = view.Entries;
  TakeBandUnit(workspace.Circuit, entries.Band.UnitText);
  const double scale = workspace.Circuit.FrequencyScale;
  const double f0 = CentreOf(LeadingQuantity(entries.Band.LowerText, NumberUnit::Hertz, scale),
                             LeadingQuantity(entries.Band.UpperText, NumberUnit::Hertz, scale));
  view.Summary = SummaryOf(ResonatorOf(entries, f0));
  return view;
}

bool UpdateSirDesign(Workspace& workspace, SirDesignerView& view, Dialogs& dialogs) {
  CircuitDescription& circuit = workspace.Circuit;
  const SirEntries& entries = view.Entries;
  // The topology and the band unit are taken over before any check.
  circuit.TopologyCode = kSirTopology;
  TakeBandUnit(circuit, entries.Band.UnitText);
  const std::optional<BandEdges> band = CheckBandEdges(entries.Band, circuit, dialogs);
  if (!band) return false;
  const bool impedancesUsable = ImpedancesUsable(entries, dialogs);
  const int order = DesignerOrder(workspace.Design);
  const bool prototypeUsable = PrototypeValuesUsable(workspace.Design, order, dialogs);
  if (!impedancesUsable || !prototypeUsable) return false;
  if (!ImpedanceRatioUsable(entries, workspace.Design.SourceResistance, dialogs)) return false;
  if (order < 1) {
    RefuseUnusableDesign(dialogs);
    return false;
  }

  const SirDesignQuantities design = ComputeSirDesign(workspace, entries, *band);
  if (!design.UnrealizableSections.empty()) {
    dialogs.ShowMessage(UnrealizableSectionsMessage(design), kSectionTitle);
    return false;
  }
  const ResonatorValues& r = design.Resonator;
  const bool summaryUsable = std::isfinite(r.FirstSpurious) && std::isfinite(r.ThirdSpurious);
  const bool kept = summaryUsable && KeepUsableDesign(workspace, [&](Workspace& candidate) {
                      StoreSirDesign(candidate, design, *band);
                    });
  if (!kept) {
    RefuseUnusableDesign(dialogs);
    return false;
  }
  view.Summary = SummaryOf(r);
  const double z2 = ImpedanceOf(entries.Z2Text);
  const double rs = workspace.Design.SourceResistance;
  if (!view.DetuningAdvised && Detuned(z2, rs)) {
    view.DetuningAdvised = true;
    dialogs.ShowMessage(DetuningMessage(z2, rs), kDetuningTitle);
  }
  HandOverToWriter(workspace, "", "");
  dialogs.DesignStateChanged();
  return true;
}

}  // namespace qelmor
