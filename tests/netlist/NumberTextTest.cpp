#include "netlist/NumberText.h"

#include <gtest/gtest.h>

namespace qelmor {
namespace {

TEST(NumberText, Smoke) {
  EXPECT_EQ(FormatTwoToSixDecimals(7.9577538762), "7.957754");
}

}  // namespace
}  // namespace qelmor
