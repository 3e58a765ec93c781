// The sweep results of designs of every topology, bit for bit, against the record in
// tests/data/sweep_record.txt. The simulator's arithmetic may be made faster but never
// different: every magnitude and angle the user sees (plots, .s2p files) comes from these bits.
// QELMOR_WRITE_SWEEP_RECORD=FILE writes the record of the current code instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Simulation.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::ScriptedDialogs;

struct RecordedDesign {
  const char* Name;
  testing::ScriptedDesign Design;
};

const RecordedDesign kDesigns[] = {
    {"normalized Butterworth N=5", {.Transformation = "NLPF", .Boxes = {"50", "50", "5"}}},
    {"Chebyshev low pass N=7 shunt first",
     {.Response = "Chebyshev", .Boxes = {"50", "50", "7"}, .Prompts = {"1E9"}, .Leading = 2}},
    {"Butterworth low pass unequal N=4", {.Boxes = {"50", "100", "4"}, .Prompts = {"2.5E8"}}},
    {"Chebyshev high pass N=5",
     {.Response = "Chebyshev",
      .Transformation = "HPF",
      .Boxes = {"75", "75", "5"},
      .Prompts = {"1E8"}}},
    {"Butterworth band pass N=30",
     {.Transformation = "BPF", .Boxes = {"50", "50", "30"}, .Prompts = {"1E9", "1.2E9"}}},
    {"top-C N=4",
     {.Transformation = "TOP-C BP", .Boxes = {"50", "50", "4"}, .Window = testing::TopC()}},
    {"coupled lines N=5",
     {.Response = "Chebyshev",
      .Transformation = "PCL BP",
      .Boxes = {"50", "50", "5"},
      .Window = testing::CoupledLines()}},
    {"stepped impedance N=9",
     {.Transformation = "SIR BP",
      .Boxes = {"50", "50", "9"},
      .Window = testing::SteppedImpedance()}},
};

// A double as its exact bits, in C's hexadecimal floating form.
std::string Bits(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// SYNTHESIZE, SIMULATE and a 51-point Sweep over the design's own range; one line per point.
std::string SweepRecord(const RecordedDesign& design) {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace = testing::Synthesize(design.Design, messages);
  EXPECT_TRUE(messages.empty()) << design.Name << ": " << messages.front().Text;
  PrepareSimulation(workspace);
  const AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  SelectSweepSteps(workspace, 50);
  ScriptedDialogs analyzer;
  EXPECT_TRUE(SweepClicked(workspace, analyzer, form, nullptr))
      << design.Name << ": " << (analyzer.Messages.empty() ? "" : analyzer.Messages.front().Text);
  std::string record = std::string("# ") + design.Name + "\n";
  const SweepData& sweep = workspace.Sweep;
  for (int i = 0; i <= sweep.SweepSteps; ++i) {
    record += Bits(sweep.SweepFrequencies[i]);
    for (const auto& parameter : sweep.SweepResult) {
      record += " " + Bits(parameter[i].Magnitude) + " " + Bits(parameter[i].AngleDegrees);
    }
    record += "\n";
  }
  return record;
}

TEST(SweepRecord, EveryTopologySweepsToTheRecordedBits) {
  std::string records;
  for (const RecordedDesign& design : kDesigns) records += SweepRecord(design);
  if (const char* path = std::getenv("QELMOR_WRITE_SWEEP_RECORD")) {
    std::ofstream(path, std::ios::binary) << records;
    GTEST_SKIP() << "wrote " << path;
  }
  const std::string recorded = testing::ReadTestData("sweep_record.txt");
  ASSERT_FALSE(recorded.empty());
  // Compared line by line, so that a failure names the design and the point.
  std::istringstream expected(recorded), actual(records);
  std::string expectedLine, actualLine, design;
  int point = 0;
  while (std::getline(expected, expectedLine)) {
    ASSERT_TRUE(std::getline(actual, actualLine)) << "missing after " << design;
    if (expectedLine.starts_with("# ")) {
      design = expectedLine;
      point = 0;
    }
    EXPECT_EQ(actualLine, expectedLine) << design << ", point " << point++;
  }
  EXPECT_FALSE(std::getline(actual, actualLine)) << "more than the record holds";
}

}  // namespace
}  // namespace qelmor
