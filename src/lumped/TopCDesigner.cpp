#include "lumped/TopCDesigner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "lumped/DesignerRules.h"
#include "lumped/LadderRules.h"
#include "model/DesignValues.h"
#include "model/FrequencyWords.h"
#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NumberText.h"
#include "model/PlainText.h"
#include "model/QuantityText.h"

namespace qelmor {
namespace {

// The realizability margin over the limits of the end inductances.
constexpr double kLimitMargin = 1.02;

constexpr const char* kInductanceTitle = "Error in Nodal Inductance!";

// A unit of InductanceCombo: henry per typed unit and the unit word an update writes.
struct InductanceChoice {
  double Scale;
  std::string_view Unit;
};

// The table of InductanceCombo, in the order of kInductanceChoices; nothing for any other text.
std::optional<InductanceChoice> InductanceChoiceOf(std::string_view comboText) {
  static constexpr std::array<InductanceChoice, kInductanceChoices.size()> kChoices{
      {{1, ""}, {1e-3, "mH"}, {1e-6, "uH"}, {1e-9, "nH"}, {1e-12, "pH"}}};
  const std::string word = TrimBlanks(comboText);
  for (std::size_t i = 0; i < kInductanceChoices.size(); ++i) {
    if (word == kInductanceChoices[i]) return kChoices[i];
  }
  return std::nullopt;
}

// The scale an update reads the inductor boxes in: the combo's, or the kept one for another
// word.
double InductanceScaleFor(double kept, const TopCEntries& entries) {
  return InductanceScaleOf(entries.InductanceText).value_or(kept);
}

// An Ls box in henry, read in the unit of `scale` henry: a prefix or "H" converts ("2.2nH").
double InductorHenry(const std::string& text, double scale) {
  return scale * LeadingQuantity(text, NumberUnit::Henry, scale);
}

// w0 = sqrt(w1 w2) of two band edges in hertz.
double CentreRadians(double f1, double f2) {
  return std::sqrt((kDesignTwoPi * f1) * (kDesignTwoPi * f2));
}

// Ls1 w0 as NodeImpedTxt shows it; the empty text for a value that is not finite.
std::string ImpedanceText(double ohms) {
  return std::isfinite(ohms) ? PlainNumber(ohms) : std::string();
}

std::string BoxName(int box) {
  return "Ls" + PlainNumber(box);
}

// The inductance unit, the automatic frequency unit and g(0), g(N+1) on the records: what an update
// leaves whether or not the network is realizable.
void StoreQuantities(Workspace& workspace, const TopCDesignQuantities& q,
                     const TopCEntries& entries) {
  CircuitDescription& circuit = workspace.Circuit;
  if (const auto choice = InductanceChoiceOf(entries.InductanceText)) {
    circuit.InductanceScale = choice->Scale;
    circuit.InductanceUnit = choice->Unit;
  }
  ChooseFrequencyUnit(circuit, q.F0);
  workspace.Design.PrototypeValues[0] = q.G[0];
  workspace.Design.PrototypeValues[q.Order + 1] = q.G[q.Order + 1];
}

// Tuning capacitances, inverters, coupling and shunt capacitors of a realizable network.
void ComputeNetwork(TopCDesignQuantities& q) {
  const int n = q.Order;
  const auto& g = q.G;
  const double w0 = q.W0;
  const double w = q.W;
  for (int i = 1; i <= n; ++i) q.Cn[i] = 1 / (w0 * w0 * q.Ls[i]);

  // Inverters and coupling capacitors.
  q.J[0] = std::sqrt(q.GA * w0 * q.Cn[1] * w / (g[0] * g[1]));
  for (int i = 1; i <= n - 1; ++i) {
    q.J[i] = w * w0 * std::sqrt(q.Cn[i] * q.Cn[i + 1] / (g[i] * g[i + 1]));
    q.C[i] = q.J[i] / w0;
  }
  q.J[n] = std::sqrt(q.GB * w0 * q.Cn[n] * w / (g[n] * g[n + 1]));
  const double ratio01 = q.J[0] / q.GA;
  const double ratioN = q.J[n] / q.GB;
  q.C[0] = (q.J[0] / w0) / std::sqrt(1 - ratio01 * ratio01);
  q.C[n] = (q.J[n] / w0) / std::sqrt(1 - ratioN * ratioN);

  // End loading.
  const double load01 = w0 * q.C[0] / q.GA;
  const double loadN = w0 * q.C[n] / q.GB;
  q.EndShunt01 = q.C[0] / (1 + load01 * load01);
  q.EndShuntN = q.C[n] / (1 + loadN * loadN);

  // Shunt capacitors, first, middle, last; a single resonator is loaded by both ends.
  q.Cp[1] = q.Cn[1] - q.EndShunt01 - q.C[1];
  for (int i = 2; i <= n - 1; ++i) q.Cp[i] = q.Cn[i] - q.C[i - 1] - q.C[i];
  q.Cp[n] = q.Cn[n] - q.EndShuntN - q.C[n - 1];
  if (n == 1) q.Cp[1] = q.Cn[1] - q.EndShunt01 - q.EndShuntN;
}

// Every coupling capacitor and inductance a finite value above zero and every shunt capacitor
// finite: values that overflowed or vanished in the formulas cannot make a netlist.
bool NetworkUsable(const TopCDesignQuantities& q) {
  for (int i = 0; i <= q.Order; ++i) {
    if (!UsablePositive(q.C[i])) return false;
  }
  for (int i = 1; i <= q.Order; ++i) {
    if (!UsablePositive(q.Ls[i]) || !UsablePositive(q.Cn[i]) || !std::isfinite(q.Cp[i])) {
      return false;
    }
  }
  return true;
}

// The next element of the cascade; a series capacitor advances the running node.
void PlaceElement(CircuitDescription& circuit, ElementKind kind, double value, int& node) {
  const bool series = kind == ElementKind::SeriesCapacitor;
  const bool inductor = kind == ElementKind::ShuntInductor;
  circuit.Elements.push_back(LumpedElement(kind, {node, series ? node + 1 : 0}, value));
  if (series) ++node;
  circuit.TopCValues[circuit.Elements.size()] =
      value / (inductor ? circuit.InductanceScale : circuit.CapacitanceScale);
}

// A realizable network on the records: element list, units, terminations, title, sweep; the
// hand-over follows.
void StoreNetwork(Workspace& workspace, const TopCDesignQuantities& q, const TopCEntries& entries) {
  StoreQuantities(workspace, q, entries);
  CircuitDescription& circuit = workspace.Circuit;
  ChooseCapacitanceUnit(circuit, q.Cn[1], "uF");

  const int n = q.Order;
  circuit.Elements.clear();
  int node = 1;
  for (int i = 1; i <= n; ++i) {
    PlaceElement(circuit, ElementKind::SeriesCapacitor, q.C[i - 1], node);
    PlaceElement(circuit, ElementKind::ShuntCapacitor, q.Cp[i], node);
    PlaceElement(circuit, ElementKind::ShuntInductor, q.Ls[i], node);
  }
  PlaceElement(circuit, ElementKind::SeriesCapacitor, q.C[n], node);
  circuit.ElementCount = static_cast<int>(circuit.Elements.size());

  circuit.SourceTermination = workspace.Design.SourceResistance;
  circuit.LoadTermination = workspace.Design.LoadResistance;
  circuit.FilterTitle = "Top Coupled C Band Pass Filter";
  SetBandSweepRange(circuit, {q.F1, q.F2});
}

// The not-realizable message: the limits without the margin, in henry.
std::string NotRealizableText(const TopCDesignQuantities& q) {
  return "Network not realizable with current nodal \r\ninductor values  Please choose Ls1>" +
         FormatScientific(q.Lmin1) + "\r\nand LsN>" + FormatScientific(q.LminN) +
         "     then update the filter design";
}

// The resonators whose shunt capacitor Cp(i) came out negative, 1..N.
std::vector<int> NegativeShuntResonators(const TopCDesignQuantities& q) {
  std::vector<int> resonators;
  for (int i = 1; i <= q.Order; ++i) {
    if (q.Cp[i] < 0) resonators.push_back(i);
  }
  return resonators;
}

void RefuseUnusableDesign(Dialogs& dialogs) {
  dialogs.ShowMessage(
      " The nodal inductances give element values that cannot be written for this band, "
      "please choose other inductances...",
      kInductanceTitle);
}

// The terminations the run read at the click, and the order, as the formulas need them.
bool DesignStateAcceptable(const DesignState& state, Dialogs& dialogs) {
  bool good = true;
  const auto check = [&](double value, const char* title) {
    if (UsablePositive(value)) return;
    dialogs.ShowMessage(OutsideRangeMessage(MessageNumber(value)), title);
    good = false;
  };
  check(state.SourceResistance, "Error in Source Resistance!");
  check(state.LoadResistance, "Error in Load Resistance!");
  if (!good) return false;
  const int order = DesignerOrder(state);
  if (order < 1 || order > kMaxOrder) {
    dialogs.ShowMessage(OutsideRangeMessage(MessageNumber(state.FilterOrder)),
                        "Error in Filter Order!");
    return false;
  }
  return true;
}

// Under "Set inductors individually" every box 1..min(N, 10) must read above zero.
bool InductorBoxesAcceptable(const TopCEntries& entries, double scale, int order,
                             Dialogs& dialogs) {
  if (entries.EquateInductors) return true;
  bool good = true;
  for (int box = 1; box <= std::min(order, kTopCInductorBoxes); ++box) {
    const std::string& text = entries.InductorTexts[box - 1];
    if (InductorHenry(text, scale) > 0) continue;
    dialogs.ShowMessage(NamedEntryMessage(BoxName(box), text), kInductanceTitle);
    good = false;
  }
  return good;
}

}  // namespace

TopCEntries OpenTopCDesigner(Workspace& workspace) {
  DesignState& state = workspace.Design;
  state.DesignerWindowText = state.TopCNotesText;
  state.FilterOrder = std::nearbyint(state.FilterOrder);
  const TopCEntries entries;
  TakeBandUnit(workspace.Circuit, entries.Band.UnitText);
  return entries;
}

std::string NodeImpedanceText(const TopCEntries& entries, double keptFrequencyScale,
                              double keptInductanceScale) {
  const double scale =
      FrequencyScaleOf(TrimBlanks(entries.Band.UnitText)).value_or(keptFrequencyScale);
  const double f1 = scale * LeadingQuantity(entries.Band.LowerText, NumberUnit::Hertz, scale);
  const double f2 = scale * LeadingQuantity(entries.Band.UpperText, NumberUnit::Hertz, scale);
  const double ls1 =
      InductorHenry(entries.InductorTexts[0], InductanceScaleFor(keptInductanceScale, entries));
  return ImpedanceText(ls1 * CentreRadians(f1, f2));
}

std::string NegativeShuntMessage(const std::vector<int>& resonators) {
  const bool several = resonators.size() > 1;
  return std::string(" The shunt capacitor") + (several ? "s of resonators " : " of resonator ") +
         NumberListText(resonators) + (several ? " are" : " is") +
         " negative: the coupling capacitors take more than the capacitance that tunes the "
         "node. The design is written as asked; choose a smaller nodal inductance or a narrower "
         "band for positive shunt capacitors...";
}

std::optional<double> InductanceScaleOf(std::string_view comboText) {
  const auto choice = InductanceChoiceOf(comboText);
  if (!choice) return std::nullopt;
  return choice->Scale;
}

bool TopCDesignQuantities::Realizable() const {
  return Ls[1] > kLimitMargin * Lmin1 && Ls[Order] > kLimitMargin * LminN;
}

TopCDesignQuantities ComputeTopCDesign(const Workspace& workspace, const TopCEntries& entries,
                                       const BandEdges& band) {
  const DesignState& state = workspace.Design;
  const int order = DesignerOrder(state);
  TopCDesignQuantities q;
  q.Order = order;
  if (order < 1 || order > kMaxOrder) return q;
  q.F1 = band.Lower;
  q.F2 = band.Upper;

  // The nodal inductances in henry. Resonators past the tenth box take Ls10
  // when set individually; with "Equate inductors to Ls1" all take Ls1.
  q.InductanceScale = InductanceScaleFor(workspace.Circuit.InductanceScale, entries);
  q.Ls[1] = InductorHenry(entries.InductorTexts[0], q.InductanceScale);
  for (int k = 2; k <= order; ++k) {
    if (entries.EquateInductors) {
      q.Ls[k] = q.Ls[1];
    } else if (k <= kTopCInductorBoxes) {
      q.Ls[k] = InductorHenry(entries.InductorTexts[k - 1], q.InductanceScale);
    } else {
      q.Ls[k] = q.Ls[kTopCInductorBoxes];
    }
  }

  // Centre, bandwidth, terminations and the limits of the end inductances.
  q.F0 = std::sqrt(q.F1 * q.F2);
  q.Bandwidth = q.F2 - q.F1;
  const double rs = state.SourceResistance;
  const double rl = state.LoadResistance;
  q.G[0] = 1;
  for (int i = 1; i <= order; ++i) q.G[i] = state.PrototypeValues[i];
  q.G[order + 1] = PrototypeLoadTermination(state.LeadingElement, order, rl / rs);
  q.W1 = kDesignTwoPi * q.F1;
  q.W2 = kDesignTwoPi * q.F2;
  q.W0 = std::sqrt(q.W1 * q.W2);
  q.W = (q.W2 - q.W1) / q.W0;
  q.GA = 1 / rs;
  q.GB = 1 / rl;
  q.Lmin1 = rs * q.W / (q.W0 * q.G[0] * q.G[1]);
  q.LminN = rl * q.W / (q.W0 * q.G[order] * q.G[order + 1]);

  if (q.Realizable()) ComputeNetwork(q);
  return q;
}

TopCUpdateResult UpdateTopCDesignForWindow(Workspace& workspace, const TopCEntries& entries,
                                           Dialogs& dialogs) {
  CircuitDescription& circuit = workspace.Circuit;
  // The topology and the band unit are taken over before any check.
  circuit.TopologyCode = kTopCBandPassTopology;
  TakeBandUnit(circuit, entries.Band.UnitText);
  const std::optional<BandEdges> band = CheckBandEdges(entries.Band, circuit, dialogs);
  if (!band) return {};
  if (!DesignStateAcceptable(workspace.Design, dialogs)) return {};
  const int order = DesignerOrder(workspace.Design);
  if (!InductorBoxesAcceptable(entries, InductanceScaleFor(circuit.InductanceScale, entries), order,
                               dialogs)) {
    return {};
  }

  TopCDesignQuantities q = ComputeTopCDesign(workspace, entries, *band);
  if (!std::isfinite(q.NodeImpedance()) || !UsablePositive(q.Lmin1) || !UsablePositive(q.LminN)) {
    RefuseUnusableDesign(dialogs);
    return {};
  }
  if (!q.Realizable()) {
    StoreQuantities(workspace, q, entries);
    workspace.Design.DesignerWindowText = NotRealizableText(q);
    return {false, ImpedanceText(q.NodeImpedance())};
  }

  const bool usable = NetworkUsable(q) && KeepUsableDesign(workspace, [&](Workspace& candidate) {
                        StoreNetwork(candidate, q, entries);
                      });
  if (!usable) {
    RefuseUnusableDesign(dialogs);
    return {};
  }
  HandOverToWriter(workspace, "BANDPASS.CKT ", "BANDPASS.CIR ");
  dialogs.DesignStateChanged();
  if (const std::vector<int> negative = NegativeShuntResonators(q); !negative.empty()) {
    dialogs.ShowMessage(NegativeShuntMessage(negative), kNegativeShuntTitle);
  }
  return {true, ImpedanceText(q.NodeImpedance())};
}

bool UpdateTopCDesign(Workspace& workspace, const TopCEntries& entries, Dialogs& dialogs) {
  return UpdateTopCDesignForWindow(workspace, entries, dialogs).Realizable;
}

std::array<TopCInductorBox, kTopCInductorBoxes> TopCInductorBoxStates(const TopCEntries& entries,
                                                                      int order) {
  std::array<TopCInductorBox, kTopCInductorBoxes> boxes{};
  boxes[0] = {true, true};
  for (int k = 2; k <= kTopCInductorBoxes; ++k) {
    const bool shown = k <= order;
    boxes[k - 1] = {shown, shown && !entries.EquateInductors};
  }
  return boxes;
}

void FollowInductorOption(TopCEntries& entries, int order) {
  if (!entries.EquateInductors) return;
  for (int k = 2; k <= std::min(order, kTopCInductorBoxes); ++k) {
    entries.InductorTexts[k - 1] = entries.InductorTexts[0];
  }
}

std::string ExtraResonatorsText(const TopCEntries& entries, int order) {
  if (order <= kTopCInductorBoxes) return {};
  const std::string n = PlainNumber(order);
  if (entries.EquateInductors) return "All " + n + " resonators take Ls1.";
  const std::string first = PlainNumber(kTopCInductorBoxes + 1);
  const std::string last = BoxName(kTopCInductorBoxes);
  if (order == kTopCInductorBoxes + 1) return "Resonator " + first + " takes " + last + ".";
  return "Resonators " + first + " to " + n + " take " + last + ".";
}

}  // namespace qelmor
