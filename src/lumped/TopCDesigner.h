// The top-C coupled resonator band-pass designer: N shunt resonators joined by series coupling
// capacitors, designed from admittance inverters for nodal inductances the user chooses. The
// TopCBP window, the batch tool and the tests fill the same entries and call these steps.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumped/BandDesignerRules.h"
#include "model/Dialogs.h"
#include "model/Limits.h"
#include "model/Workspace.h"

namespace qelmor {

// The window's nodal inductance boxes Ls1..Ls10.
inline constexpr int kTopCInductorBoxes = 10;

// The list of InductanceCombo, in its order.
inline constexpr std::array<std::string_view, 5> kInductanceChoices{
    "Inductance in H", "Inductance in mH", "Inductance in uH", "Inductance in nH",
    "Inductance in pH"};

// Henry per typed unit of an InductanceCombo entry ("Inductance in nH" is 1e-9); nothing for a
// text that is not in its list.
std::optional<double> InductanceScaleOf(std::string_view comboText);

// The notice of an update whose shunt capacitors Cp(i) of the given resonators come out
// negative: the design is written, and the message says what to change.
inline constexpr const char* kNegativeShuntTitle = "Negative Shunt Capacitor";
std::string NegativeShuntMessage(const std::vector<int>& resonators);

// What the window's boxes and options hold; the initial contents are the window's.
struct TopCEntries {
  BandEdgeBoxes Band;
  std::string InductanceText = "Inductance in nH";  // InductanceCombo
  std::array<std::string, kTopCInductorBoxes> InductorTexts{"2.0", "2.0", "2.0", "2.0", "2.0",
                                                            "2.0", "2.0", "2.0", "2.0", "2.0"};
  bool EquateInductors = true;  // false: "Set inductors individually"
};

// Opening the window: the notes in its text box (DesignerWindowText), FilterOrder whole, the
// band unit taken from the initial entries; the initial entries.
TopCEntries OpenTopCDesigner(Workspace& workspace);

// NodeImpedTxt: w0 times Ls1 in ohms as plain number text, from the band and Ls1 boxes; a unit
// text that is not in its list reads its box in the record's kept FrequencyScale or
// InductanceScale.
std::string NodeImpedanceText(const TopCEntries& entries, double keptFrequencyScale,
                              double keptInductanceScale);

// "Update Filter Design". True when the network was realizable and its netlist written (into
// the report box and DesignerWindowText, and DesignStateChanged called). False when a box was
// refused (its message shown) or the network is not realizable (the message in
// DesignerWindowText); the element list then stays as it was.
bool UpdateTopCDesign(Workspace& workspace, const TopCEntries& entries, Dialogs& dialogs);

// The design quantities of one update in hertz, radians per second, henry,
// farad and siemens; they live with the window and only the element list reaches the records.
// Index ranges as in the formulas: g(0..N+1), Ls, Cn and Cp 1..N, J and C (i, i+1) at i = 0..N.
struct TopCDesignQuantities {
  int Order = 0;
  double F1 = 0, F2 = 0, F0 = 0, Bandwidth = 0;
  double W1 = 0, W2 = 0, W0 = 0;
  double W = 0;  // the fractional bandwidth (w2 - w1) / w0
  double GA = 0, GB = 0;
  double Lmin1 = 0, LminN = 0;
  std::array<double, kPrototypeSlots> G{};  // g(0) = 1 and g(N+1) the prototype's load
  std::array<double, kPrototypeSlots> Ls{};
  // The scale of InductanceCombo (the record's for a text that is not in its list).
  double InductanceScale = 1;
  // Computed only for a realizable network; zero otherwise.
  std::array<double, kPrototypeSlots> Cn{};
  std::array<double, kPrototypeSlots> J{};
  std::array<double, kPrototypeSlots> C{};
  double EndShunt01 = 0, EndShuntN = 0;  // C'(0,1) and C'(N,N+1)
  std::array<double, kPrototypeSlots> Cp{};

  double NodeImpedance() const { return Ls[1] * W0; }
  // Both end inductances above 1.02 times their limits.
  bool Realizable() const;
};

// The quantities of an update for band edges that passed the checks, from the design state
// (g, Rs, RL, FilterOrder 1..30), the inductance boxes and the record's InductanceScale (for a
// combo text that is not in the list); the records are not touched.
TopCDesignQuantities ComputeTopCDesign(const Workspace& workspace, const TopCEntries& entries,
                                       const BandEdges& band);

// What one update did, for the window.
struct TopCUpdateResult {
  bool Realizable = false;  // the netlist was written, as UpdateTopCDesign answers
  // NodeImpedTxt as the update refreshed it (also for a network that is not
  // realizable); nothing when the update stopped before, on a refused box or design, and the
  // box keeps what it showed.
  std::optional<std::string> NodeImpedance;
};

// UpdateTopCDesign with the text NodeImpedTxt shows afterwards; the window calls this one.
TopCUpdateResult UpdateTopCDesignForWindow(Workspace& workspace, const TopCEntries& entries,
                                           Dialogs& dialogs);

// How inductor box k = 1..10 is shown for the entries and the order N.
struct TopCInductorBox {
  bool Shown = false;
  bool Enabled = false;
};

// Box 1 is always shown and enabled; box k = 2..10 is shown when k <= N and enabled when it is
// shown and "Set inductors individually" is selected. Index 0 is box 1.
std::array<TopCInductorBox, kTopCInductorBoxes> TopCInductorBoxStates(const TopCEntries& entries,
                                                                      int order);

// The EquateInductors click, the SetInductors click and a change of Ls1Txt: with "Equate
// inductors to Ls1" selected, boxes 2..min(N, 10) take the text of Ls1Txt; with "Set inductors
// individually" every box keeps its text.
void FollowInductorOption(TopCEntries& entries, int order);

// The line under the boxes when N > 10 says which inductance the resonators past the boxes
// take ("Resonators 11 to 12 take Ls10." or "All 12 resonators take Ls1."); empty for N <= 10.
std::string ExtraResonatorsText(const TopCEntries& entries, int order);

}  // namespace qelmor
