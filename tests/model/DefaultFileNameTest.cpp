#include "model/DefaultFileName.h"

#include <gtest/gtest.h>

namespace qelmor {
namespace {

TEST(DefaultFileName, BaseByTopologyExtensionByFormat) {
  const struct {
    int topologyCode;
    const char* format;
    const char* expected;
  } cases[] = {
      {1, "MMICAD", "Lowpass.ckt"},  {2, "TOUCHSTONE", "Lowpass.ckt"},
      {2, "PSPICE", "Lowpass.cir"},  {3, "MMICAD", "Highpass.ckt"},
      {3, "PSPICE", "Highpass.cir"}, {4, "TOUCHSTONE", "Bandpass.ckt"},
      {5, "PSPICE", "Bandpass.cir"}, {6, "MMICAD", "Bandpass.ckt"},
      {7, "PSPICE", "Bandpass.cir"}, {7, "TOUCHSTONE", "Bandpass.ckt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultFileNameFor(c.topologyCode, c.format), c.expected)
        << c.topologyCode << " " << c.format;
  }
}

}  // namespace
}  // namespace qelmor
