#include "model/Transformations.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace qelmor {
namespace {

TEST(Transformations, DefaultFileNameBaseByTopologyExtensionByFormat) {
  const struct {
    int topologyCode;
    const char* format;
    const char* expected;
  } cases[] = {
      {kNormalizedLowPassTopology, "MMICAD", "Lowpass.ckt"},
      {kLowPassTopology, "TOUCHSTONE", "Lowpass.ckt"},
      {kLowPassTopology, "PSPICE", "Lowpass.cir"},
      {kHighPassTopology, "MMICAD", "Highpass.ckt"},
      {kHighPassTopology, "PSPICE", "Highpass.cir"},
      {kBandPassTopology, "TOUCHSTONE", "Bandpass.ckt"},
      {kTopCBandPassTopology, "PSPICE", "Bandpass.cir"},
      {kCoupledLineTopology, "MMICAD", "Bandpass.ckt"},
      {kSirTopology, "PSPICE", "Bandpass.cir"},
      {kSirTopology, "TOUCHSTONE", "Bandpass.ckt"},
      {kNoTopology, "MMICAD", "Bandpass.ckt"},
  };
  for (const auto& c : cases) {
    CircuitDescription circuit;
    circuit.TopologyCode = c.topologyCode;
    SetDefaultFileName(circuit, c.format);
    EXPECT_EQ(circuit.DefaultFileName, c.expected) << c.topologyCode << " " << c.format;
  }
}

// Each code, topology, batch word and option button names one transformation, found both ways.
TEST(Transformations, CodesTopologiesAndWordsAreUniqueAndFoundAgain) {
  std::set<std::string_view> codes, words, buttons;
  std::set<int> topologies;
  for (const Transformation& transformation : kTransformations) {
    EXPECT_TRUE(codes.insert(transformation.Code).second) << transformation.Code;
    EXPECT_TRUE(words.insert(transformation.BatchWord).second) << transformation.BatchWord;
    EXPECT_TRUE(buttons.insert(transformation.OptionName).second) << transformation.OptionName;
    EXPECT_TRUE(topologies.insert(transformation.Topology).second) << transformation.Code;
    EXPECT_EQ(FindTransformation(transformation.Code), &transformation);
    EXPECT_EQ(TransformationOfTopology(transformation.Topology), &transformation);
  }
  EXPECT_EQ(FindTransformation("lpf"), nullptr);
  EXPECT_EQ(TransformationOfTopology(kNoTopology), nullptr);
}

TEST(Transformations, DesignerWindowsAndHiddenLoadBoxes) {
  const struct {
    const char* code;
    bool designerWindow;
    bool loadShown;
  } cases[] = {
      {"NLPF", false, true},   {"LPF", false, true},     {"HPF", false, true},
      {"BPF", false, true},    {"TOP-C BP", true, true}, {"PCL BP", true, false},
      {"SIR BP", true, false}, {"BP", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpensDesignerWindow(c.code), c.designerWindow) << c.code;
    EXPECT_EQ(LoadResistanceShown(c.code), c.loadShown) << c.code;
  }
}

}  // namespace
}  // namespace qelmor
