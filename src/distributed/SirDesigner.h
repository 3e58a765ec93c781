// The stepped impedance resonator band-pass designer: N resonators, each a centre line Z1 of
// length 2 theta between coupled-line halves of length theta, joined by N + 1 coupled sections.
// The SIRF window, the batch tool and the tests fill the same entries and call these steps.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lumped/BandDesignerRules.h"
#include "model/Dialogs.h"
#include "model/Limits.h"
#include "model/Workspace.h"

namespace qelmor {

// What the window's boxes hold; the initial contents are the window's.
struct SirEntries {
  BandEdgeBoxes Band{"1.33", "1.47", "GHZ"};
  std::string Z1Text = "100";  // Z1Txtbox
  std::string Z2Text = "50";   // Z2TxtBox
};

// The resonator of impedances Z1 (centre line) and Z2 (ends) at a centre frequency f0: the
// ratio K = Z2/Z1, theta = atan(sqrt K) in radians, and the three spurious pass bands in the
// unit of f0.
struct ResonatorValues {
  double K = 0;
  double Theta = 0;
  double FirstSpurious = 0;
  double SecondSpurious = 0;
  double ThirdSpurious = 0;
  double ThetaDegrees() const;
};
ResonatorValues ComputeResonator(double z1, double z2, double f0);

// The texts of the five result labels K_LblBox, ThetaLblBox (degrees), FirstSpurLblBox,
// SecondSpurLblBox and ThirdSpurLblBox; the initial contents are the window's.
struct ResonatorSummary {
  std::string K = " ";
  std::string Theta = "  ";
  std::string FirstSpurious = "  ";
  std::string SecondSpurious = "  ";
  std::string ThirdSpurious = "  ";
  bool operator==(const ResonatorSummary&) const = default;
};
// Each value in "####0.00####".
ResonatorSummary SummaryOf(const ResonatorValues& resonator);

// The quantities of one update, computed before any record changes: the design order, Z1 in
// ohms, the centre frequency in hertz, the fractional bandwidth (f2 - f1) / f0, the resonator,
// the prototype values with their ends g(0) = 1 and g(N+1) = Rs/RL, and per coupled section k =
// 0..N the normalized inverter J(k)/Y0 and the even- and odd-mode impedances. Sections whose
// inverter is not below tan(theta) cannot be realized; they are listed 1-based, in netlist order.
struct SirDesignQuantities {
  int Order = 0;
  double Z1 = 0;
  double F0 = 0;
  double W = 0;
  ResonatorValues Resonator;
  std::array<double, kPrototypeSlots> G{};
  std::array<double, kPrototypeSlots> Inverters{};
  std::array<double, kPrototypeSlots> Even{};
  std::array<double, kPrototypeSlots> Odd{};
  std::vector<int> UnrealizableSections;
};
// For band edges that passed the checks and an order of 1..kMaxOrder; the update stores G's
// ends into the prototype values.
SirDesignQuantities ComputeSirDesign(const Workspace& workspace, const SirEntries& entries,
                                     const BandEdges& band);

// What one window keeps while it is open: its boxes, its labels, and whether it has already
// said that Z2 away from the source resistance detunes the resonators (said once per window).
struct SirDesignerView {
  SirEntries Entries;
  ResonatorSummary Summary;
  bool DetuningAdvised = false;
};

// Opening the window: SirNotesText in its text box (DesignerWindowText), the band unit taken
// from the initial boxes, and the resonator summary of the initial boxes.
SirDesignerView OpenSirDesigner(Workspace& workspace);

// "&Update  Design" with view.Entries. True when the netlist was written (into the report box
// and DesignerWindowText, DesignStateChanged called) and view.Summary shows the new resonator.
// False when a box, a prototype value or a coupled section was refused with its message; the
// labels and the circuit then stay as they were, but for TopologyCode and the unit.
bool UpdateSirDesign(Workspace& workspace, SirDesignerView& view, Dialogs& dialogs);

// The advisory an update shows once per window when Z2 is more than 1 % away from the source
// resistance the coupled sections are designed on.
inline constexpr const char* kDetuningTitle = "Resonator Impedance Z2";
std::string DetuningMessage(double z2, double sourceResistance);

}  // namespace qelmor
