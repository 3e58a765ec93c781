// Rules the lumped designers share: the cutoff prompt, the unit choice and the hand-over to the
// netlist writer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CircuitDescription.h"
#include "model/DesignState.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// The order N a designer window designs: FilterOrder as the whole number the run checked it to
// be; 0 when it is outside 1..kMaxOrder, which no table holds.
int DesignerOrder(const DesignState& state);

// Asks until the answer parses to a frequency above 0 hertz; remembers the answer text.
double AskCutoffFrequency(DesignState& state, Dialogs& dialogs, const std::string& title);

// Designs into a copy of the records and keeps the copy when every value of the design is
// usable; false leaves the records as they were.
bool KeepUsableDesign(Workspace& workspace, const std::function<void(Workspace&)>& design);

// Fills the records with a design for a cutoff or band of the given hertz.
using DesignAtFrequency = void (*)(Workspace& workspace, double hertz);

// Asks for the cutoff and designs into a copy of the records until every value of the design
// is usable, then keeps the copy; an answer whose design is not usable is refused and asked
// again, and the records stay as they were.
void DesignFromCutoff(Workspace& workspace, Dialogs& dialogs, const std::string& title,
                      DesignAtFrequency design);

void ChooseFrequencyUnit(CircuitDescription& circuit, double hertz);
void ChooseInductanceUnit(CircuitDescription& circuit, double henry);
// microWord "uF" or "nF": the unit of the range 1.001e-6 to 1e-3 F.
void ChooseCapacitanceUnit(CircuitDescription& circuit, double farad, std::string_view microWord);

// The analyzer's proposal for a design, from start, stop and detail range in hertz: each kept
// within what the analyzer accepts (up to 100 GHz), stored in FrequencyScale, 40 steps.
struct ProposedSweep {
  double Start = 0, Stop = 0;
  double DetailStart = 0, DetailStop = 0;
};
void ProposeSweep(CircuitDescription& circuit, const ProposedSweep& hertz);

// Whole numbers listed as a message names them: "2", "1 and 3", "1, 2 and 4".
std::string NumberListText(const std::vector<int>& numbers);

// Calls the writer of the current NetlistFormat with the .CKT or the .CIR name, and keeps both
// names in the records for writing the design again.
void HandOverToWriter(Workspace& workspace, const std::string& cktFileName,
                      const std::string& cirFileName);

}  // namespace qelmor
