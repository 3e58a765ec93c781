#include "prototype/Chebyshev.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::RecordedMessage;
using testing::ScriptedDialogs;

DesignState Inputs(int n, double r, const char* code = "LPF") {
  DesignState state;
  state.ResponseType = "Chebyshev";
  state.FilterOrder = n;
  state.TerminationRatio = r;
  state.SourceResistance = 50;
  state.LoadResistance = 50 * r;
  state.OrderParity = n % 2 == 0 ? "EVEN" : "ODD";
  state.HalfOrder = n / 2;
  state.TransformationCode = code;
  return state;
}

struct ChebyshevCase {
  int N;
  double R;
  const char* Ripple;
  bool RippleBandMode;
  std::vector<double> G;
  int LeadingElement;  // with the dialog answering 1 when it is offered
};

class ChebyshevValues : public ::testing::TestWithParam<ChebyshevCase> {};

TEST_P(ChebyshevValues, MatchTheRecurrenceWithTheShortenedPi) {
  const ChebyshevCase& c = GetParam();
  DesignState state = Inputs(c.N, c.R);
  state.ReverseFlag = 0;
  ScriptedDialogs dialogs;
  dialogs.RippleAnswers = {{c.Ripple, c.RippleBandMode}};
  dialogs.LeadingElementAnswers = {1};
  ChebyshevPrototype(state, dialogs);
  EXPECT_EQ(state.ErrorMarker, "");
  for (int i = 1; i <= c.N; ++i) {
    EXPECT_NEAR(state.PrototypeValues[i], c.G[i - 1], 5e-7) << "g(" << i << ")";
  }
  EXPECT_EQ(state.LeadingElement, c.LeadingElement);
  EXPECT_EQ(dialogs.LeadingElementShown, c.R == 1 ? 1 : 0);
  EXPECT_EQ(state.ReverseFlag, 0);
  EXPECT_TRUE(dialogs.Messages.empty());
}

// A load of 1/R gives the values of R with the other element kind first.
INSTANTIATE_TEST_SUITE_P(
    Table, ChebyshevValues,
    ::testing::Values(
        ChebyshevCase{3, 1, "0.5", true, {1.596279, 1.096692, 1.596283}, 1},
        ChebyshevCase{5, 1, "0.1", true, {1.146812, 1.371213, 1.975003, 1.371214, 1.146818}, 1},
        ChebyshevCase{3, 1, "0.5", false, {1.863632, 1.280372, 1.863637}, 1},
        ChebyshevCase{3, 2, "0.5", true, {2.943054, 0.650277, 2.190273}, 1},
        ChebyshevCase{4, 2, "0.5", true, {1.815820, 1.132813, 2.488147, 0.773194}, 1},
        ChebyshevCase{3, 0.5, "0.5", true, {2.943054, 0.650277, 2.190273}, 2},
        // 4R/(R+1)² rounds one step above 1 for this R: still the R = 1 values.
        ChebyshevCase{3, 50.000000302 / 50, "0.5", true, {1.596279, 1.096692, 1.596283}, 1}));

// The 3 dB design is the ripple band design scaled by cosh(acosh(1/eps)/N), for unequal
// terminations too; entry N+1 of an even order is not scaled.
TEST(Chebyshev, ThreeDbModeScalesTheRippleBandValues) {
  for (int n : {3, 4}) {
    DesignState band = Inputs(n, 2);
    DesignState threeDb = Inputs(n, 2);
    ScriptedDialogs dialogs;
    dialogs.RippleAnswers = {{"0.5", true}, {"0.5", false}};
    ChebyshevPrototype(band, dialogs);
    ChebyshevPrototype(threeDb, dialogs);
    const double eps = std::sqrt(std::pow(10, 0.05) - 1);
    const double a = std::cosh(std::acosh(1 / eps) / n);
    for (int i = 1; i <= n; ++i) {
      EXPECT_NEAR(threeDb.PrototypeValues[i], a * band.PrototypeValues[i], 1e-12) << n << i;
    }
    if (n % 2 == 0) {
      EXPECT_EQ(threeDb.PrototypeValues[n + 1], band.PrototypeValues[n + 1]);
    }
  }
}

TEST(Chebyshev, WordingFollowsTheMode) {
  const struct {
    bool RippleBandMode;
    const char* Cutoff;
    const char* Lower;
    const char* Upper;
  } cases[] = {{true, "Ripple band edge frequency", "Lower ripple band edge frequency",
                "Upper ripple band edge frequency"},
               {false, "3 dB frequency", "Lower 3 dB frequency", "Upper 3 dB frequency"}};
  for (const auto& c : cases) {
    DesignState state = Inputs(3, 2);
    ScriptedDialogs dialogs;
    dialogs.RippleAnswers = {{"0.5", c.RippleBandMode}};
    ChebyshevPrototype(state, dialogs);
    EXPECT_EQ(state.CutoffWord, c.Cutoff);
    EXPECT_EQ(state.LowerEdgeWord, c.Lower);
    EXPECT_EQ(state.UpperEdgeWord, c.Upper);
    EXPECT_EQ(state.ResponseName, "Chebyshev ");
  }
}

TEST(Chebyshev, EqualTerminationsWithADesignerWindowKeepAShuntFirst) {
  for (const char* code : {"TOP-C BP", "PCL BP", "SIR BP"}) {
    DesignState state = Inputs(5, 1, code);
    state.LeadingElement = 1;
    ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {1};
    ChebyshevPrototype(state, dialogs);
    EXPECT_EQ(dialogs.LeadingElementShown, 0) << code;
    EXPECT_EQ(state.LeadingElement, 2) << code;
  }
}

TEST(Chebyshev, EvenOrderBetweenEqualTerminationsIsNotRealizable) {
  DesignState state = Inputs(4, 1);
  state.ErrorMarker = " ";
  for (int i = 1; i <= 5; ++i) state.PrototypeValues[i] = 9;
  ScriptedDialogs dialogs;
  dialogs.RippleAnswers = {{"0.5", true}};
  dialogs.LeadingElementAnswers = {1};
  ChebyshevPrototype(state, dialogs);
  EXPECT_EQ(state.ErrorMarker, "ERROR");
  const std::string expected =
      "* ERROR-THIS FILTER IS NOT REALIZABLE *\r\n"
      "\r\n"
      "Your load resistor is outside the acceptable\r\n"
      "range for the specified network order and \r\n"
      "ripple. \r\n"
      "\r\n"
      "1) Choose RL in range 0.01 to  24.9488961880876\r\n"
      "   or greater than  100.194813476099 Ohms.\r\n"
      "\r\n"
      "2) Otherwise,  choose odd network order \r\n"
      "   or smaller ripple.";
  EXPECT_EQ(state.MessageText, expected);
  EXPECT_EQ(state.DesignReport, expected);
  EXPECT_GE(dialogs.StateChanges, 1);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(state.PrototypeValues[i], 9) << i;
  // The leading element is still offered before the test fails.
  EXPECT_EQ(dialogs.LeadingElementShown, 1);
}

TEST(Chebyshev, EvenOrderRealizabilityDependsOnTheLoad) {
  const struct {
    double R;
    bool Realizable;
  } cases[] = {{2, true}, {0.5, true}, {1.9, false}, {0.51, false}, {2.1, true}, {0.49, true}};
  for (const auto& c : cases) {
    DesignState state = Inputs(4, c.R);
    ScriptedDialogs dialogs;
    dialogs.RippleAnswers = {{"0.5", true}};
    ChebyshevPrototype(state, dialogs);
    EXPECT_EQ(state.ErrorMarker, c.Realizable ? "" : "ERROR") << c.R;
  }
}

// Loads at either edge of the band an even order cannot reach: RL = r·Rs rounded to the
// nearest double, r a root of r + 1/r = 4·10^(ripple/10) − 2. There 4r/(r+1)²·(1+eps²) is 1,
// but in floating point it comes out a step above.
struct LimitCase {
  const char* Ripple;
  double SourceResistance;
  double LoadResistance;
  double Inward;  // +1 when a smaller load lies inside the band (the upper limit), -1 if larger
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.Ripple << " dB, Rs " << c.SourceResistance << ", RL " << c.LoadResistance;
}

class RealizabilityLimit : public ::testing::TestWithParam<LimitCase> {};

DesignState EvenOrderBetween(double sourceResistance, double loadResistance) {
  DesignState state = Inputs(4, loadResistance / sourceResistance);
  state.SourceResistance = sourceResistance;
  state.LoadResistance = loadResistance;
  return state;
}

TEST_P(RealizabilityLimit, TheLimitIsRealizableAndJustInsideIsNot) {
  const LimitCase& c = GetParam();
  DesignState limit = EvenOrderBetween(c.SourceResistance, c.LoadResistance);
  DesignState outside =
      EvenOrderBetween(c.SourceResistance, c.LoadResistance * (1 + c.Inward * 1e-9));
  DesignState inside =
      EvenOrderBetween(c.SourceResistance, c.LoadResistance * (1 - c.Inward * 1e-9));
  DesignState equal = EvenOrderBetween(c.SourceResistance, c.SourceResistance);
  ScriptedDialogs dialogs;
  dialogs.RippleAnswers.assign(4, {c.Ripple, true});
  for (DesignState* state : {&limit, &outside, &inside, &equal}) {
    ChebyshevPrototype(*state, dialogs);
  }

  EXPECT_EQ(limit.ErrorMarker, "");
  EXPECT_EQ(outside.ErrorMarker, "");
  for (int i = 1; i <= 4; ++i) {
    const double g = limit.PrototypeValues[i];
    EXPECT_TRUE(std::isfinite(g) && g > 0) << i;
    EXPECT_NEAR(g, outside.PrototypeValues[i], 1e-4 * g) << i;
  }
  // Just inside, the refusal is the one every load in the band gets.
  EXPECT_EQ(inside.ErrorMarker, "ERROR");
  EXPECT_EQ(equal.ErrorMarker, "ERROR");
  EXPECT_EQ(inside.MessageText, equal.MessageText);
}

INSTANTIATE_TEST_SUITE_P(Table, RealizabilityLimit,
                         ::testing::Values(LimitCase{"0.01", 1, 1.1007468834216312, 1},
                                           LimitCase{"0.01", 50, 55.03734417108156, 1},
                                           LimitCase{"0.01", 50, 45.42370344449838, -1},
                                           LimitCase{"0.05", 50, 61.980855395520045, 1},
                                           LimitCase{"0.25", 1, 0.6174496527915638, -1}));

struct RippleCase {
  RippleAnswer First;
  std::vector<RecordedMessage> Messages;  // then the dialog answers 0.01 dB, ripple band
};

class RippleEntry : public ::testing::TestWithParam<RippleCase> {};

TEST_P(RippleEntry, RefusesUntilTheRippleIsAcceptable) {
  const RippleCase& c = GetParam();
  DesignState state = Inputs(3, 2);
  ScriptedDialogs dialogs;
  dialogs.RippleAnswers = {c.First, {"0.01", true}};
  ChebyshevPrototype(state, dialogs);
  EXPECT_EQ(dialogs.Messages, c.Messages);
  EXPECT_EQ(dialogs.RippleShown, 1 + static_cast<int>(c.Messages.size()));
  EXPECT_EQ(state.ErrorMarker, "");
}

const char kRippleTitle[] = "Error in Ripple Parameter!";

INSTANTIATE_TEST_SUITE_P(
    Table, RippleEntry,
    ::testing::Values(
        RippleCase{
            {"20", true},
            {{kRippleTitle, "{20 dB} is outside the acceptable range, please try again..."}}},
        RippleCase{
            {"abc", true},
            {{kRippleTitle, "{abc dB} is outside the acceptable range, please try again..."}}},
        RippleCase{
            {"0.00009", false},
            {{kRippleTitle, "{0.00009 dB} is outside the acceptable range, please try again..."}}},
        RippleCase{{"10", true}, {}}, RippleCase{{"0.0001", true}, {}},
        RippleCase{{"0.0001", false}, {}}, RippleCase{{"3.0102", false}, {}},
        RippleCase{{"3.0103", false},
                   {{kRippleTitle,
                     "{3.0103 dB} is too large for a design in terms of the 3 dB frequency (at "
                     "most 3.0102 dB), please try again..."}}},
        RippleCase{{"5", false},
                   {{kRippleTitle,
                     "{5 dB} is too large for a design in terms of the 3 dB frequency (at most "
                     "3.0102 dB), please try again..."}}},
        RippleCase{{"3.0104", false},
                   {{kRippleTitle,
                     "{3.0104 dB} is too large for a design in terms of the 3 dB frequency (at "
                     "most 3.0102 dB), please try again..."}}},
        RippleCase{{"10", false},
                   {{kRippleTitle,
                     "{10 dB} is too large for a design in terms of the 3 dB frequency (at "
                     "most 3.0102 dB), please try again..."}}}));

TEST(Chebyshev, AcceptedRippleEndsAnEarlierError) {
  DesignState state = Inputs(3, 2);
  state.ErrorMarker = "ERROR";
  ScriptedDialogs dialogs;
  ChebyshevPrototype(state, dialogs);
  EXPECT_EQ(state.ErrorMarker, "");
  EXPECT_EQ(dialogs.RippleShown, 1);
}

}  // namespace
}  // namespace qelmor
