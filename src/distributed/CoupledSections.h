// What the two distributed designers share: the coupled-line sections of their element lists,
// the check of the prototype values their inverter formulas take the square root of, and the
// refusal of a design whose values cannot be written.
#pragma once

#include <string>

#include "model/CircuitDescription.h"
#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

// One parallel coupled line section: even- and odd-mode impedances in ohms, the electrical
// length in degrees and the frequency at which it holds, in FrequencyUnit.
struct CoupledSection {
  double EvenImpedance = 0;
  double OddImpedance = 0;
  double Degrees = 0;
  double Frequency = 0;
};

// Appends the section to the element list with the nodes (first b, second b+3, third b+1,
// fourth b+2), b the running node, and its frequency in hertz; then b advances by 3, so that
// the next element starts on the section's output node b+3.
void PlaceCoupledSection(CircuitDescription& circuit, int& node, const CoupledSection& section);

// Each of g(1..order) that is not finite and above zero shows its own message (title
// kPrototypeValueTitle, "{g2=0} is outside the acceptable range, please try again...");
// true when all are usable.
bool PrototypeValuesUsable(const DesignState& state, int order, Dialogs& dialogs);

// The message box for an update whose design cannot be written into a netlist: a value that is
// not finite, a termination that is not above zero, or an order outside 1..kMaxOrder. The
// records stay as they were.
inline constexpr const char* kUnusableDesignTitle = "Error in Filter Design!";
std::string UnusableDesignMessage();
void RefuseUnusableDesign(Dialogs& dialogs);

}  // namespace qelmor
