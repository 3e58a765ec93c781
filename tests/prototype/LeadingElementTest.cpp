#include "prototype/LeadingElement.h"

#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

TEST(LeadingElementDialog, ChoiceOrEarlierValueAndNeverZero) {
  const struct {
    int Earlier;
    int Answer;  // 0: closed by its frame without a click
    int Expected;
  } cases[] = {{0, 1, 1}, {0, 2, 2}, {2, 1, 1}, {1, 2, 2}, {1, 0, 1}, {2, 0, 2}, {0, 0, 2}};
  for (const auto& c : cases) {
    DesignState state;
    state.LeadingElement = c.Earlier;
    testing::ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {c.Answer};
    ShowLeadingElementDialog(state, dialogs);
    EXPECT_EQ(state.LeadingElement, c.Expected) << c.Earlier << " then " << c.Answer;
    EXPECT_EQ(dialogs.LeadingElementShown, 1);
  }
}

}  // namespace
}  // namespace qelmor
