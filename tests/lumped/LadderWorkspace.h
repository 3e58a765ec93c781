// A workspace as the synthesis run hands it to a lumped transformation, with the prototype
// values filled by hand.
#pragma once

#include <array>
#include <cmath>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"

namespace qelmor::testing {

// g holds g(1..N); the format word calls no writer unless a test sets a real one.
inline Workspace LadderWorkspace(const std::vector<double>& g, int leadingElement, double rs = 50,
                                 double rl = 50) {
  Workspace workspace = MakeStartupWorkspace();
  DesignState& state = workspace.Design;
  const int order = static_cast<int>(g.size());
  state.FilterOrder = order;
  state.OrderParity = order % 2 == 0 ? "EVEN" : "ODD";
  state.HalfOrder = order / 2;
  state.SourceResistance = rs;
  state.LoadResistance = rl;
  state.TerminationRatio = rl / rs;
  for (int i = 1; i <= order; ++i) state.PrototypeValues[i] = g[i - 1];
  state.LeadingElement = leadingElement;
  state.ResponseName = "Butterworth ";
  state.CutoffWord = "3 dB cut off frequency";
  state.LowerEdgeWord = "Lower 3 dB frequency";
  state.UpperEdgeWord = "Upper 3 dB frequency";
  state.NetlistFormat = "NO WRITER";
  workspace.Circuit.ElementCount = order;
  return workspace;
}

// Scripted dialogs that end the test with an exception when the core asks for more text than
// the script holds, where an endless Cancel would keep a prompt loop going for ever.
class ScriptOnlyDialogs : public ScriptedDialogs {
 public:
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& proposal) override {
    if (TextAnswers.empty()) throw std::runtime_error("no scripted answer for " + prompt);
    return ScriptedDialogs::AskText(prompt, title, proposal);
  }
};

using NodePair = std::pair<int, int>;

inline std::vector<NodePair> LadderNodes(const CircuitDescription& circuit, int order) {
  std::vector<NodePair> nodes;
  for (int i = 1; i <= order; ++i) {
    nodes.emplace_back(circuit.Elements.at(i - 1).Nodes.First,
                       circuit.Elements.at(i - 1).Nodes.Second);
  }
  return nodes;
}

// The element list of a ladder: position i in series or shunt from the leading element, of the
// given kind, its SI value the shown value times its unit's scale (the value the writers show
// and the sweep reads).
inline void ExpectLadderList(const Workspace& workspace, ElementKind series, ElementKind shunt,
                             const std::array<double, kPositionSlots>& shown) {
  const CircuitDescription& c = workspace.Circuit;
  const int order = static_cast<int>(std::lround(workspace.Design.FilterOrder));
  ASSERT_EQ(static_cast<int>(c.Elements.size()), order);
  for (int i = 1; i <= order; ++i) {
    const NetworkElement& e = c.Elements[i - 1];
    const bool inSeries = (i % 2 == 1) == (workspace.Design.LeadingElement == 1);
    EXPECT_EQ(e.Kind, inSeries ? series : shunt) << i;
    const bool inductor =
        e.Kind == ElementKind::SeriesInductor || e.Kind == ElementKind::ShuntInductor;
    EXPECT_EQ(inductor ? e.Henry : e.Farad,
              shown[i] * (inductor ? c.InductanceScale : c.CapacitanceScale))
        << i;
    EXPECT_EQ(e.Nodes.Second == 0, !inSeries) << i;
  }
}

}  // namespace qelmor::testing
