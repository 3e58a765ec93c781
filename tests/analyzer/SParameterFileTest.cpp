// The .s2p file reads back as finite numbers: a reference next to the largest double too, and
// the tests' reader refuses what would give no S-parameter.
#include "analyzer/SParameterFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "analyzer/Simulation.h"
#include "support/SweepReadyWorkspace.h"
#include "support/TouchstoneReader.h"

namespace qelmor {
namespace {

TEST(SParameterFile, TheLargestReferenceReadsBackFinite) {
  Workspace workspace = testing::SweepReadyLowPass();
  ASSERT_FALSE(RunSweep(workspace, nullptr).has_value());
  const double largest = std::numeric_limits<double>::max();
  const std::optional<std::string> text = BuildSParameterFile(workspace, largest);
  ASSERT_TRUE(text.has_value());
  std::string problem;
  const auto file = testing::ReadTouchstone(*text, problem);
  ASSERT_TRUE(file.has_value()) << problem;
  EXPECT_EQ(file->OptionLine, "# HZ S MA R 1.79769313486231E+308");
  // Within one unit of the fifteenth digit, below the largest double.
  EXPECT_LE(largest - file->Reference1, 1e294);
  EXPECT_EQ(file->Points.size(), static_cast<std::size_t>(workspace.Sweep.SweepSteps) + 1);
}

TEST(TouchstoneReader, RefusesAnAngleTooLargeForItsRadians) {
  const std::string head = "! one point\r\n# HZ S MA R 50\r\n";
  const std::string tail = " 0.6 10 0.6 10 0.8 10\r\n";
  std::string problem;
  ASSERT_TRUE(testing::ReadTouchstone(head + "1000000 0.8 1E+300" + tail, problem)) << problem;
  EXPECT_FALSE(testing::ReadTouchstone(head + "1000000 0.8 -1E+308" + tail, problem));
}

}  // namespace
}  // namespace qelmor
