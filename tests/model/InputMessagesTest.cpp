#include "model/InputMessages.h"

#include <gtest/gtest.h>

#include <limits>

namespace qelmor {
namespace {

TEST(MessageNumber, PlainNumbersAndWordsForValuesWithoutOne) {
  EXPECT_EQ(MessageNumber(0), "0");
  EXPECT_EQ(MessageNumber(-0.5), "-0.5");
  EXPECT_EQ(MessageNumber(1e-300), "1E-300");
  EXPECT_EQ(MessageNumber(std::numeric_limits<double>::quiet_NaN()), "not a number");
  EXPECT_EQ(MessageNumber(std::numeric_limits<double>::infinity()), "infinity");
  EXPECT_EQ(MessageNumber(-std::numeric_limits<double>::infinity()), "-infinity");
}

}  // namespace
}  // namespace qelmor
