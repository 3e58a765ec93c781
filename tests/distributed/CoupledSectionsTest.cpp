// The rules the two distributed designers share: the coupled-line positions and the
// check of prototype values.
#include "distributed/CoupledSections.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "model/InputMessages.h"
#include "support/ElementAccess.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::RecordedMessage;
using testing::ScriptedDialogs;

TEST(PlaceCoupledSection, KindNodesAndValuesOfOneSection) {
  CircuitDescription circuit;
  circuit.FrequencyScale = 1e9;
  int node = 1;
  PlaceCoupledSection(circuit, node, {67.5, 40.25, 90, 1.024695});
  ASSERT_EQ(circuit.Elements.size(), 1u);
  EXPECT_EQ(circuit.Elements[0], CoupledLineElement({1, 4, 2, 3}, 67.5, 40.25, 90, 1e9 * 1.024695));
  EXPECT_EQ(node, 4);
}

// Consecutive sections share a node; a line placed between them by its designer (the SIR rule:
// (b, b+1), then b + 1) moves the next section on, as in an SIR design of order 2.
TEST(PlaceCoupledSection, SectionsShareTheirOutputNode) {
  CircuitDescription circuit;
  int node = 1;
  for (int k = 1; k <= 3; ++k) PlaceCoupledSection(circuit, node, {60, 40, 90, 1});
  EXPECT_EQ(testing::NodeSlots(circuit, 2), (std::array<int, 5>{0, 4, 7, 5, 6}));
  EXPECT_EQ(testing::NodeSlots(circuit, 3), (std::array<int, 5>{0, 7, 10, 8, 9}));
  EXPECT_EQ(node, 10);

  CircuitDescription sir;
  node = 1;
  std::vector<std::array<int, 5>> nodes;
  for (int k = 0; k <= 2; ++k) {
    PlaceCoupledSection(sir, node, {60, 40, 35.264419, 1.398249});
    nodes.push_back(testing::NodeSlots(sir, static_cast<int>(sir.Elements.size())));
    if (k < 2) {
      nodes.push_back({0, node, node + 1, 0, 0});
      node += 1;
    }
  }
  const std::vector<std::array<int, 5>> expected = {
      {0, 1, 4, 2, 3}, {0, 4, 5, 0, 0}, {0, 5, 8, 6, 7}, {0, 8, 9, 0, 0}, {0, 9, 12, 10, 11}};
  EXPECT_EQ(nodes, expected);
}

TEST(PrototypeValuesUsable, OneMessagePerValueThatIsNotFiniteAndAboveZero) {
  DesignState state;
  state.PrototypeValues = {};
  state.PrototypeValues[1] = 1;
  state.PrototypeValues[2] = 0;
  state.PrototypeValues[3] = 2;
  state.PrototypeValues[4] = -1;
  state.PrototypeValues[5] = 0;  // g(N+1) is the designers' own, never checked
  ScriptedDialogs dialogs;
  EXPECT_FALSE(PrototypeValuesUsable(state, 4, dialogs));
  const std::vector<RecordedMessage> expected = {
      {kPrototypeValueTitle, "{g2=0} is outside the acceptable range, please try again..."},
      {kPrototypeValueTitle, "{g4=-1} is outside the acceptable range, please try again..."}};
  EXPECT_EQ(dialogs.Messages, expected);

  ScriptedDialogs quiet;
  EXPECT_TRUE(PrototypeValuesUsable(state, 1, quiet));
  EXPECT_TRUE(PrototypeValuesUsable(state, 0, quiet));
  EXPECT_TRUE(quiet.Messages.empty());
}

}  // namespace
}  // namespace qelmor
