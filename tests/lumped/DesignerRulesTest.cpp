#include "lumped/DesignerRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lumped/LadderRules.h"
#include "lumped/LadderWorkspace.h"

namespace qelmor {
namespace {

using testing::LadderNodes;
using testing::NodePair;
using testing::RecordedMessage;
using testing::RecordedPrompt;
using testing::ScriptOnlyDialogs;

struct UnitCase {
  double Value;
  std::string Word;  // "" with scale 0: the previous unit stays
  double Scale;
};

constexpr const char* kPreviousWord = "previous";
constexpr double kPreviousScale = 42;

TEST(ChooseFrequencyUnit, EachDecadeStartsAtItsUnit) {
  const std::vector<UnitCase> cases = {
      {1e9, "GHZ", 1e9},       {2.5e10, "GHZ", 1e9}, {999999999, "MHZ", 1e6},
      {999500000, "MHZ", 1e6}, {1e6, "MHZ", 1e6},    {999999.9, "KHZ", 1e3},
      {1000, "KHZ", 1e3},      {999.5, "HZ", 1},     {1.5, "HZ", 1},
  };
  for (const UnitCase& c : cases) {
    CircuitDescription circuit;
    ChooseFrequencyUnit(circuit, c.Value);
    EXPECT_EQ(circuit.FrequencyUnit, c.Word) << c.Value;
    EXPECT_EQ(circuit.FrequencyScale, c.Scale) << c.Value;
  }
}

TEST(ChooseInductanceUnit, GapsBetweenRangesKeepThePreviousUnit) {
  const std::vector<UnitCase> cases = {
      {0, "nH", 1e-9},
      {7.9577e-9, "nH", 1e-9},
      {0.99e-6, "nH", 1e-9},
      {1e-6, "", 0},
      {1.0005e-6, "", 0},
      {1.001e-6, "", 0},
      {1.002e-6, "uH", 1e-6},
      {0.5e-3, "uH", 1e-6},
      {1e-3, "", 0},
      {0.001001, "", 0},
      {0.0011, "mH", 1e-3},
      {0.999, "mH", 1e-3},
      {1, "", 0},
      {25, "", 0},
  };
  for (const UnitCase& c : cases) {
    CircuitDescription circuit;
    circuit.InductanceUnit = kPreviousWord;
    circuit.InductanceScale = kPreviousScale;
    ChooseInductanceUnit(circuit, c.Value);
    const bool kept = c.Word.empty();
    EXPECT_EQ(circuit.InductanceUnit, kept ? kPreviousWord : c.Word) << c.Value;
    EXPECT_EQ(circuit.InductanceScale, kept ? kPreviousScale : c.Scale) << c.Value;
  }
}

TEST(ChooseCapacitanceUnit, MicroWordNamesOnlyTheMicroRange) {
  struct CapacitanceCase {
    double Value;
    std::string MicroWord;
    std::string Word;  // "" : the previous unit stays
    double Scale;
  };
  const std::vector<CapacitanceCase> cases = {
      {6.3662e-12, "nF", "pF", 1e-12},
      {0.99e-9, "uF", "pF", 1e-12},
      {1e-9, "nF", "", 0},
      {1.0005e-9, "uF", "", 0},
      {1.002e-9, "uF", "nF", 1e-9},
      {0.5e-6, "uF", "nF", 1e-9},
      {1e-6, "uF", "", 0},
      {1.001e-6, "nF", "", 0},
      {1.002e-6, "uF", "uF", 1e-6},
      {1.002e-6, "nF", "nF", 1e-9},
      {0.5e-3, "uF", "uF", 1e-6},
      {0.5e-3, "nF", "nF", 1e-9},
      {1e-3, "uF", "", 0},
      {0.0011, "nF", "mF", 1e-3},
      {1, "uF", "", 0},
  };
  for (const CapacitanceCase& c : cases) {
    CircuitDescription circuit;
    circuit.CapacitanceUnit = kPreviousWord;
    circuit.CapacitanceScale = kPreviousScale;
    ChooseCapacitanceUnit(circuit, c.Value, c.MicroWord);
    const bool kept = c.Word.empty();
    EXPECT_EQ(circuit.CapacitanceUnit, kept ? kPreviousWord : c.Word)
        << c.Value << " " << c.MicroWord;
    EXPECT_EQ(circuit.CapacitanceScale, kept ? kPreviousScale : c.Scale)
        << c.Value << " " << c.MicroWord;
  }
}

TEST(LadderNetwork, SeriesPositionsAdvanceTheNodeShuntPositionsGoToGround) {
  struct NodeCase {
    int Leading;
    std::vector<NodePair> Nodes;
  };
  const std::vector<NodeCase> cases = {
      {1, {{1, 2}}},
      {2, {{1, 0}}},
      {1, {{1, 2}, {2, 0}, {2, 3}}},
      {2, {{1, 0}, {1, 2}, {2, 0}}},
      {2, {{1, 0}, {1, 2}, {2, 0}, {2, 3}}},
      {1, {{1, 2}, {2, 0}, {2, 3}, {3, 0}, {3, 4}}},
  };
  for (const NodeCase& c : cases) {
    const int order = static_cast<int>(c.Nodes.size());
    CircuitDescription circuit;
    circuit.Elements = LadderNetwork(c.Leading, order, [](int, bool series, ElementNodes nodes) {
      return LumpedElement(series ? ElementKind::SeriesInductor : ElementKind::ShuntCapacitor,
                           nodes, 1);
    });
    ASSERT_EQ(static_cast<int>(circuit.Elements.size()), order);
    EXPECT_EQ(LadderNodes(circuit, order), c.Nodes) << "N=" << order << " lead " << c.Leading;
  }
}

TEST(AskCutoffFrequency, RefusedAnswersComeBackAsTheProposal) {
  Workspace workspace = testing::LadderWorkspace({1, 2, 1}, 1);
  DesignState& state = workspace.Design;
  ScriptOnlyDialogs dialogs;
  dialogs.TextAnswers = {"", "-5", "abc", "0", "1.5G"};  // "" is Cancel

  EXPECT_EQ(AskCutoffFrequency(state, dialogs, "High Pass Transformation"), 1.5e9);

  const std::string prompt = "Please enter the 3 dB cut off frequency:";
  const std::string title = "High Pass Transformation";
  const std::vector<RecordedPrompt> prompts = {{prompt, title, "1E9"},
                                               {prompt, title, ""},
                                               {prompt, title, "-5"},
                                               {prompt, title, "abc"},
                                               {prompt, title, "0"}};
  EXPECT_EQ(dialogs.Prompts, prompts);
  const std::string tail =
      " is outside the acceptable range of cutoff frequencies, please try "
      "again...";
  const std::string errorTitle = "Error in Cutoff Frequency!";
  const std::vector<RecordedMessage> messages = {{errorTitle, "{}" + tail},
                                                 {errorTitle, "{-5}" + tail},
                                                 {errorTitle, "{abc}" + tail},
                                                 {errorTitle, "{0}" + tail}};
  EXPECT_EQ(dialogs.Messages, messages);
  EXPECT_EQ(state.LastFrequencyText, "1.5G");
}

TEST(AskCutoffFrequency, UsesTheCurrentWordingAndHasNoUpperLimit) {
  Workspace workspace = testing::LadderWorkspace({1}, 1);
  DesignState& state = workspace.Design;
  state.CutoffWord = "Ripple band edge frequency";
  state.LastFrequencyText = "2E6";
  ScriptOnlyDialogs dialogs;
  dialogs.TextAnswers = {" 1 000 E 15 "};

  EXPECT_EQ(AskCutoffFrequency(state, dialogs, "Low Pass Transformation"), 1e18);
  const std::vector<RecordedPrompt> prompts = {
      {"Please enter the Ripple band edge frequency:", "Low Pass Transformation", "2E6"}};
  EXPECT_EQ(dialogs.Prompts, prompts);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(state.LastFrequencyText, " 1 000 E 15 ");
}

TEST(DesignerOrder, WholeOrdersTheTablesHold) {
  const struct {
    double FilterOrder;
    int Order;
  } cases[] = {{1, 1},    {3, 3},  {30, 30},
               {2.6, 3},  {0, 0},  {0.4, 0},
               {31, 0},   {-1, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
               {1e300, 0}};
  for (const auto& c : cases) {
    DesignState state;
    state.FilterOrder = c.FilterOrder;
    EXPECT_EQ(DesignerOrder(state), c.Order) << c.FilterOrder;
  }
}

}  // namespace
}  // namespace qelmor
