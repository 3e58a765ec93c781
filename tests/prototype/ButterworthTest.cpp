#include "prototype/Butterworth.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

// The inputs the run hands to a prototype step for order n and load ratio r.
DesignState Inputs(int n, double r, const char* code = "LPF",
                   const char* response = "Butterworth") {
  DesignState state;
  state.FilterOrder = n;
  state.TerminationRatio = r;
  state.OrderParity = n % 2 == 0 ? "EVEN" : "ODD";
  state.HalfOrder = n / 2;
  state.TransformationCode = code;
  state.ResponseType = response;
  return state;
}

struct ButterworthCase {
  int N;
  double R;
  std::vector<double> G;
  int ReverseFlag;
  int LeadingElement;  // with the dialog answering 1 when it is offered
};

class ButterworthValues : public ::testing::TestWithParam<ButterworthCase> {};

TEST_P(ButterworthValues, MatchTheClosedFormWithTheShortenedPi) {
  const ButterworthCase& c = GetParam();
  DesignState state = Inputs(c.N, c.R);
  testing::ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {1};
  ButterworthPrototype(state, dialogs);
  for (int i = 1; i <= c.N; ++i) {
    EXPECT_NEAR(state.PrototypeValues[i], c.G[i - 1], 5e-7) << "g(" << i << ")";
  }
  EXPECT_EQ(state.ReverseFlag, c.ReverseFlag);
  EXPECT_EQ(state.LeadingElement, c.LeadingElement);
  EXPECT_EQ(dialogs.LeadingElementShown, c.R == 1 ? 1 : 0);
  EXPECT_EQ(state.HalfOrder, c.N % 2 == 0 ? c.N / 2 : (c.N - 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButterworthValues,
    ::testing::Values(ButterworthCase{3, 1, {0.999999, 2.000000, 1.000004}, 0, 1},
                      ButterworthCase{
                          5, 1, {0.618033, 1.618033, 2.000000, 1.618036, 0.618039}, 0, 1},
                      ButterworthCase{3, 2, {1.630582, 1.557753, 0.590543}, 1, 2},
                      ButterworthCase{3, 0.5, {1.630582, 1.557753, 0.590543}, 1, 1},
                      ButterworthCase{4, 2, {1.593422, 1.765249, 1.226189, 0.434911}, 1, 1},
                      ButterworthCase{4, 0.5, {1.593422, 1.765249, 1.226189, 0.434911}, 1, 2},
                      ButterworthCase{1, 1, {2.000000}, 0, 1},
                      ButterworthCase{1, 2, {1.500000}, 1, 2},
                      ButterworthCase{1, 0.5, {1.500000}, 1, 1}));

TEST(Butterworth, EvenOrderWritesTheByProductEntry) {
  DesignState state = Inputs(4, 2);
  testing::ScriptedDialogs dialogs;
  ButterworthPrototype(state, dialogs);
  EXPECT_NEAR(state.PrototypeValues[5], -0.434905, 5e-7);
}

TEST(Butterworth, OddOrderLeavesTheEntryAfterTheLastAlone) {
  DesignState state = Inputs(3, 2);
  state.PrototypeValues[4] = 7.5;
  testing::ScriptedDialogs dialogs;
  ButterworthPrototype(state, dialogs);
  EXPECT_EQ(state.PrototypeValues[4], 7.5);
}

TEST(Butterworth, EqualTerminationsNeitherSetNorClearTheReverseFlag) {
  for (int flag : {0, 1}) {
    DesignState state = Inputs(5, 1);
    state.ReverseFlag = flag;
    testing::ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {2};
    ButterworthPrototype(state, dialogs);
    EXPECT_EQ(state.ReverseFlag, flag);
    EXPECT_EQ(state.LeadingElement, 2);
  }
}

// Where the leading element is not offered, equal terminations keep the earlier choice.
TEST(Butterworth, NoLeadingElementChoiceForUserDefinedOrDesignerWindows) {
  const struct {
    const char* Code;
    const char* Response;
  } cases[] = {{"TOP-C BP", "Butterworth"},
               {"PCL BP", "Butterworth"},
               {"SIR BP", "Butterworth"},
               {"LPF", "User Defined"}};
  for (const auto& c : cases) {
    DesignState state = Inputs(5, 1, c.Code, c.Response);
    state.LeadingElement = 1;
    testing::ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {2};
    ButterworthPrototype(state, dialogs);
    EXPECT_EQ(dialogs.LeadingElementShown, 0) << c.Code << " " << c.Response;
    EXPECT_EQ(state.LeadingElement, 1) << c.Code << " " << c.Response;
    EXPECT_NEAR(state.PrototypeValues[3], 2.0, 5e-7);
  }
}

}  // namespace
}  // namespace qelmor
