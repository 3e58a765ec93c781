// The top-C coupled resonator band-pass designer: N shunt resonators joined by series coupling
// capacitors, designed from admittance inverters for nodal inductances the user chooses. The
// TopCBP window, the batch tool and the tests fill the same entries and call these steps.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lumped/BandDesignerRules.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// The window's nodal inductance boxes Ls1..Ls10.
inline constexpr int kTopCInductorBoxes = 10;

// The list of InductanceCombo, in its order.
inline constexpr std::array<std::string_view, 5> kInductanceChoices{
    "Inductance in H", "Inductance in mH", "Inductance in uH", "Inductance in nH",
    "Inductance in pH"};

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

// NodeImpedTxt: w0 times Ls1 in ohms as plain number text, from the band and Ls1 boxes.
std::string NodeImpedanceText(const Workspace& workspace, const TopCEntries& entries);

// "Update Filter Design". True when the network was realizable and its netlist written (into
// the report box and DesignerWindowText, and DesignStateChanged called). False when a box was
// refused (its message shown) or the network is not realizable (the message in
// DesignerWindowText); the element list then stays as it was.
bool UpdateTopCDesign(Workspace& workspace, const TopCEntries& entries, Dialogs& dialogs);

}  // namespace qelmor
