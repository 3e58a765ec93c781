// The user-defined prototype: the element tables, the window's set-up, its source list and
// Continue, against the texts and values of the design documents.
#include "prototype/UserDefinedPrototype.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "model/NumberText.h"
#include "prototype/Butterworth.h"
#include "prototype/ElementTables.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::RecordedMessage;
using testing::ScriptedDialogs;

constexpr const char* kSelectFromList = "Please select from the drop down list...";

// A workspace as the run leaves it when it shows the window: boxes read, the Butterworth step
// done (it offers no leading-element choice for "User Defined").
Workspace AsTheRunLeavesIt(int n, double rs, double rl, const char* code = "LPF") {
  Workspace workspace = MakeStartupWorkspace();
  DesignState& state = workspace.Design;
  state.ResponseType = "User Defined";
  state.TransformationCode = code;
  state.SourceResistance = rs;
  state.LoadResistance = rl;
  state.FilterOrder = n;
  workspace.Circuit.ElementCount = n;
  state.TerminationRatio = rl / rs;
  state.OrderParity = n % 2 == 0 ? "EVEN" : "ODD";
  state.HalfOrder = n % 2 == 0 ? n / 2 : (n - 1) / 2;
  ScriptedDialogs dialogs;
  ButterworthPrototype(state, dialogs);
  EXPECT_EQ(dialogs.LeadingElementShown, 0);
  return workspace;
}

std::vector<std::string> EntryTexts(const UserDefinedForm& form, int from, int to) {
  std::vector<std::string> texts;
  for (int i = from; i <= to; ++i) texts.push_back(form.Entries[i].Text);
  return texts;
}

std::vector<std::string> PlainTexts(std::span<const double> values) {
  std::vector<std::string> texts;
  for (double value : values) texts.push_back(PlainNumber(value));
  return texts;
}

std::vector<double> Row(std::string_view table, int order) {
  const std::span<const double> row = TableRow(*FindElementTable(table), order);
  return {row.begin(), row.end()};
}

// ---- The element tables ----

TEST(ElementTables, ListNamesAndBatchWordsInTheWindowsOrder) {
  ASSERT_EQ(kElementTables.size(), 4u);
  const char* names[] = {"Bessel", "Gaussian", "Gaussian to 6dB", "Gaussian to 12dB"};
  const char* words[] = {"bessel", "gaussian", "gaussian-6db", "gaussian-12db"};
  for (std::size_t i = 0; i < kElementTables.size(); ++i) {
    EXPECT_EQ(kElementTables[i].Name, names[i]);
    EXPECT_EQ(kElementTables[i].BatchWord, words[i]);
    EXPECT_EQ(kElementTables[i].Name, kUserDefinedSources[i + 1]);
    EXPECT_EQ(FindElementTable(names[i]), &kElementTables[i]);
    EXPECT_EQ(FindElementTable(words[i]), &kElementTables[i]);
  }
  EXPECT_EQ(FindElementTable("Enter From Table"), nullptr);
  EXPECT_EQ(FindElementTable("BESSEL"), nullptr);
  EXPECT_EQ(FindElementTable("Bessel "), nullptr);
  EXPECT_EQ(FindElementTable(""), nullptr);
}

TEST(ElementTables, HoldOrdersTwoToTen) {
  EXPECT_FALSE(TableHoldsOrder(1));
  EXPECT_TRUE(TableHoldsOrder(2));
  EXPECT_TRUE(TableHoldsOrder(10));
  EXPECT_FALSE(TableHoldsOrder(11));
  EXPECT_FALSE(TableHoldsOrder(0));
}

TEST(ElementTables, EveryRowHoldsExactlyItsOrdersValues) {
  for (const ElementTable& table : kElementTables) {
    for (int n = kTableLowestOrder; n <= kTableHighestOrder; ++n) {
      const auto& row = table.Rows[n - kTableLowestOrder];
      for (int i = 0; i < kTableHighestOrder; ++i) {
        if (i < n) {
          EXPECT_GT(row[i], 0) << table.Name << " N=" << n << " g" << i + 1;
        } else {
          EXPECT_EQ(row[i], 0) << table.Name << " N=" << n << " g" << i + 1;
        }
      }
      EXPECT_EQ(TableRow(table, n).size(), static_cast<std::size_t>(n));
      EXPECT_EQ(TableRow(table, n).data(), row.data());
    }
  }
}

struct RowCase {
  const char* Table;
  int N;
  std::vector<double> G;
};

class TableRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(TableRows, HoldThePublishedValues) {
  const RowCase& c = GetParam();
  EXPECT_EQ(Row(c.Table, c.N), c.G);
}

INSTANTIATE_TEST_SUITE_P(
    Published, TableRows,
    ::testing::Values(
        RowCase{"Bessel", 2, {0.5755, 2.1478}},
        RowCase{"Bessel", 5, {0.1743, 0.5072, 0.804, 1.111, 2.2582}},
        RowCase{"Bessel",
                10,
                {0.0672, 0.1998, 0.327, 0.4454, 0.5528, 0.6493, 0.742, 0.8561, 1.0781, 2.2641}},
        RowCase{"Gaussian", 2, {0.4738, 2.185}},
        RowCase{"Gaussian", 5, {0.1312, 0.3896, 0.6485, 0.9782, 2.2533}},
        RowCase{"Gaussian",
                9,
                {0.0591, 0.1761, 0.2892, 0.3973, 0.5025, 0.6134, 0.7556, 1.0137, 2.2593}},
        RowCase{"Gaussian to 6dB", 2, {0.4738, 2.185}},
        RowCase{"Gaussian to 6dB", 5, {0.4544, 0.8457, 1.0924, 1.0774, 2.4138}},
        RowCase{
            "Gaussian to 6dB", 8, {0.5031, 0.9699, 1.2319, 1.1324, 1.4262, 1.0449, 1.6, 1.9285}},
        RowCase{"Gaussian to 6dB",
                10,
                {0.4682, 1.0839, 1.1516, 1.2991, 1.3293, 1.2748, 1.4216, 1.173, 1.504, 2.1225}},
        RowCase{"Gaussian to 12dB", 2, {0.4738, 2.185}},
        RowCase{"Gaussian to 12dB", 5, {0.2909, 0.5837, 0.8112, 0.966, 2.3745}},
        RowCase{"Gaussian to 12dB",
                8,
                {0.3449, 0.6565, 0.8686, 0.8028, 0.9701, 0.8182, 1.2503, 2.0612}},
        // The mended row: the original's last element repeated 1.0137.
        RowCase{"Gaussian to 12dB",
                9,
                {0.0591, 0.1761, 0.2892, 0.3973, 0.5025, 0.6134, 0.7556, 1.0137, 2.2593}},
        RowCase{"Gaussian to 12dB",
                10,
                {0.0512, 0.1525, 0.2509, 0.3451, 0.4353, 0.525, 0.6244, 0.7597, 1.0147, 2.2594}}));

// The last element of every row, which the transitional tables' rows 9 and 10 take from the
// Gaussian table.
TEST(ElementTables, LastElementsOfEveryRow) {
  const struct {
    const char* Table;
    std::vector<double> Last;  // N = 2..10
  } cases[] = {
      {"Bessel", {2.1478, 2.2034, 2.2404, 2.2582, 2.2645, 2.2659, 2.2656, 2.2649, 2.2641}},
      {"Gaussian", {2.185, 2.2262, 2.245, 2.2533, 2.2568, 2.2583, 2.259, 2.2593, 2.2594}},
      {"Gaussian to 6dB", {2.185, 2.338, 2.147, 2.4138, 2.0917, 2.5039, 1.9285, 2.5277, 2.1225}},
      {"Gaussian to 12dB", {2.185, 2.3452, 2.1518, 2.3745, 2.1154, 2.3829, 2.0612, 2.2593, 2.2594}},
  };
  for (const auto& c : cases) {
    for (int n = 2; n <= 10; ++n) {
      EXPECT_EQ(Row(c.Table, n).back(), c.Last[n - 2]) << c.Table << " N=" << n;
    }
  }
  EXPECT_EQ(Row("Gaussian to 12dB", 9), Row("Gaussian", 9));
  EXPECT_EQ(Row("Gaussian to 12dB", 10), Row("Gaussian", 10));
  for (const char* table : {"Gaussian to 6dB", "Gaussian to 12dB"}) {
    EXPECT_EQ(Row(table, 2), Row("Gaussian", 2)) << table;
  }
}

// ---- Set-up ----

TEST(UserDefinedSetUp, InstructionsAreTheWindowsText) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
  const UserDefinedForm form = SetUpUserDefinedForm(workspace);
  const std::string expected =
      "Welcome to the User Defined Filter window.  You may use this window to enter normalized "
      "elements values from the many tables found in the literature.\r\n"
      "\r\n"
      "Basic Instructions:\r\n"
      "Most filter designs implemented by Qelmor are based on normalized lowpass element "
      "values. Choosing 'Enter From Table' allows the user to enter these values directly, "
      "increasing design options.  It must be remembered however that Qelmor uses the "
      "convention that these elements be normalized to Rs=1. Tables normalizes to RL=1 may "
      "still be used by entering the elements in reverse order, ie g1=g(N), g2=g(N-1), etc.  "
      "This also requires the values for Rs & RL be reversed.\r\n"
      "\r\n"
      "Please Note:  Several tables are available from the drop down box for the case where "
      "Rs=RL.  When Rs and RL are not equal then the user must enter the values.  Finally, "
      "g(0) & g(N+1) are the normalized termination values.  These can only be changed by "
      "entering new values for Rs & RL.";
  EXPECT_EQ(form.Instructions, expected);
}

TEST(UserDefinedSetUp, EqualTerminationsShowTheButterworthValuesAndOfferTheList) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
  const UserDefinedForm form = SetUpUserDefinedForm(workspace);
  EXPECT_EQ(form.StatusText, kSelectFromList);
  EXPECT_EQ(form.SourceText, "Enter From Table");
  EXPECT_TRUE(form.SourceListEnabled);
  EXPECT_EQ(EntryTexts(form, 0, 0), std::vector<std::string>{"1"});
  EXPECT_EQ(form.Entries[1].Text, "0.6180334840071");
  EXPECT_EQ(EntryTexts(form, 1, 5),
            PlainTexts(std::span(workspace.Design.PrototypeValues).subspan(1, 5)));
  EXPECT_EQ(form.Entries[6].Text, "1");
  for (int i = 0; i < kUserDefinedEntries; ++i) {
    EXPECT_EQ(form.Entries[i].Visible, i <= 6) << "g" << i;
    EXPECT_EQ(form.Entries[i].Enabled, i != 0 && i != 6) << "g" << i;
    if (i > 6) {
      EXPECT_EQ(form.Entries[i].Text, "2.0") << "g" << i;
    }
  }
}

TEST(UserDefinedSetUp, UnequalTerminationsShowTheirRatioAndOnlyTyping) {
  const struct {
    double Rs, Rl;
    const char* Ratio;
  } cases[] = {{50, 100, "2"}, {50, 75, "1.5"}, {75, 50, "0.666666666666667"}, {100, 50, "0.5"}};
  for (const auto& c : cases) {
    Workspace workspace = AsTheRunLeavesIt(5, c.Rs, c.Rl);
    const UserDefinedForm form = SetUpUserDefinedForm(workspace);
    EXPECT_FALSE(form.SourceListEnabled) << c.Ratio;
    EXPECT_EQ(form.StatusText, kSelectFromList);
    EXPECT_EQ(form.Entries[0].Text, "1");
    EXPECT_EQ(form.Entries[6].Text, c.Ratio);
    EXPECT_FALSE(form.Entries[6].Enabled);
    EXPECT_TRUE(form.Entries[6].Visible);
    EXPECT_EQ(EntryTexts(form, 1, 5),
              PlainTexts(std::span(workspace.Design.PrototypeValues).subspan(1, 5)));
  }
}

TEST(UserDefinedSetUp, MakesTheOrderWholeFromTheElementCount) {
  Workspace workspace = AsTheRunLeavesIt(4, 50, 50);
  workspace.Design.FilterOrder = 4.4;
  const UserDefinedForm form = SetUpUserDefinedForm(workspace);
  EXPECT_EQ(workspace.Design.FilterOrder, 4);
  EXPECT_TRUE(form.Entries[5].Visible);
  EXPECT_FALSE(form.Entries[6].Visible);
  EXPECT_EQ(form.Entries[5].Text, "1");
}

TEST(UserDefinedSetUp, TheThirtiethOrderHasAllItsEntries) {
  Workspace workspace = AsTheRunLeavesIt(30, 50, 100);
  const UserDefinedForm form = SetUpUserDefinedForm(workspace);
  for (int i = 0; i < kUserDefinedEntries; ++i) EXPECT_TRUE(form.Entries[i].Visible) << i;
  EXPECT_EQ(form.Entries[31].Text, "2");
  EXPECT_FALSE(form.Entries[31].Enabled);
  EXPECT_TRUE(form.Entries[30].Enabled);
  EXPECT_EQ(form.Entries[30].Text, PlainNumber(workspace.Design.PrototypeValues[30]));
}

// Orders the run should not show the window for still stay inside the entries.
TEST(UserDefinedSetUp, OrdersOutsideTheEntriesStayInside) {
  for (int n : {0, -3, 31, 200}) {
    Workspace workspace = MakeStartupWorkspace();
    workspace.Design.TerminationRatio = 1;
    workspace.Circuit.ElementCount = n;
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    ChooseUserDefinedSource(form, workspace.Design, "Bessel");
    RefuseTypedSource(form, workspace.Design);
    const int shown = n < 0 ? 0 : std::min(n, kMaxOrder);
    for (int i = 0; i < kUserDefinedEntries; ++i) {
      EXPECT_EQ(form.Entries[i].Visible, i <= shown + 1) << "N=" << n << " g" << i;
    }
    EXPECT_EQ(form.Entries[shown + 1].Text, "1") << n;
    for (int i = 1; i <= shown; ++i) form.Entries[i].Text = "1";
    ScriptedDialogs dialogs;
    EXPECT_TRUE(ContinueUserDefined(form, workspace.Design, dialogs)) << n;
  }
}

// ---- The source list ----

TEST(UserDefinedSource, BesselFillsReadOnlyEntries) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  ChooseUserDefinedSource(form, workspace.Design, "Bessel");
  EXPECT_EQ(form.StatusText, "Choice= Bessel");
  EXPECT_EQ(form.SourceText, "Bessel");
  EXPECT_EQ(EntryTexts(form, 0, 6),
            (std::vector<std::string>{"1", "0.1743", "0.5072", "0.804", "1.111", "2.2582", "1"}));
  for (int i = 0; i <= 6; ++i) {
    EXPECT_FALSE(form.Entries[i].Enabled) << "g" << i;
    EXPECT_TRUE(form.Entries[i].Visible) << "g" << i;
  }
  EXPECT_FALSE(form.Entries[7].Visible);
}

TEST(UserDefinedSource, EveryTableFillsEveryOrderItHolds) {
  for (const ElementTable& table : kElementTables) {
    for (int n = kTableLowestOrder; n <= kTableHighestOrder; ++n) {
      Workspace workspace = AsTheRunLeavesIt(n, 50, 50);
      UserDefinedForm form = SetUpUserDefinedForm(workspace);
      ChooseUserDefinedSource(form, workspace.Design, table.Name);
      EXPECT_EQ(form.StatusText, "Choice= " + std::string(table.Name));
      EXPECT_EQ(EntryTexts(form, 1, n), PlainTexts(TableRow(table, n))) << table.Name << " N=" << n;
      for (int i = 1; i <= n; ++i) EXPECT_FALSE(form.Entries[i].Enabled);
      EXPECT_EQ(form.Entries[n + 1].Text, "1");
      EXPECT_TRUE(form.Entries[n + 1].Visible);
      EXPECT_FALSE(form.Entries[n + 1].Enabled);
    }
  }
}

TEST(UserDefinedSource, OrdersWithoutATableRowKeepTheirEntries) {
  for (int n : {1, 11, 30}) {
    Workspace workspace = AsTheRunLeavesIt(n, 50, 50);
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    form.Entries[1].Text = "3.3";  // typed before the choice
    const UserDefinedForm before = form;
    for (std::string_view table : {"Bessel", "Gaussian", "Gaussian to 6dB", "Gaussian to 12dB"}) {
      ChooseUserDefinedSource(form, workspace.Design, table);
      EXPECT_EQ(form.StatusText, "Choice= " + std::string(table));
      for (int i = 0; i < kUserDefinedEntries; ++i) {
        EXPECT_EQ(form.Entries[i].Text, before.Entries[i].Text) << "N=" << n << " g" << i;
        EXPECT_EQ(form.Entries[i].Enabled, before.Entries[i].Enabled) << "N=" << n << " g" << i;
        EXPECT_EQ(form.Entries[i].Visible, before.Entries[i].Visible) << "N=" << n << " g" << i;
      }
    }
    EXPECT_TRUE(form.Entries[1].Enabled);
    EXPECT_FALSE(form.Entries[0].Enabled);
    EXPECT_FALSE(form.Entries[n + 1].Enabled);
  }
}

TEST(UserDefinedSource, EnterFromTablePutsTheButterworthValuesBack) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  const UserDefinedForm setUp = form;
  ChooseUserDefinedSource(form, workspace.Design, "Gaussian");
  ChooseUserDefinedSource(form, workspace.Design, "Enter From Table");
  EXPECT_EQ(form.StatusText, "Choice= Enter From Table");
  EXPECT_EQ(form.SourceText, "Enter From Table");
  EXPECT_EQ(EntryTexts(form, 0, 6), EntryTexts(setUp, 0, 6));
  EXPECT_EQ(form.Entries[1].Text, "0.6180334840071");
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(form.Entries[i].Enabled) << "g" << i;
  EXPECT_FALSE(form.Entries[0].Enabled);
  EXPECT_FALSE(form.Entries[6].Enabled);
}

TEST(UserDefinedSource, TypedTextIsRefused) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  const UserDefinedForm setUp = form;
  ChooseUserDefinedSource(form, workspace.Design, "Bessel");
  form.SourceText = "Bes";
  RefuseTypedSource(form, workspace.Design);
  EXPECT_EQ(form.StatusText, kSelectFromList);
  EXPECT_EQ(form.SourceText, "Enter From Table");
  EXPECT_EQ(EntryTexts(form, 0, 6), EntryTexts(setUp, 0, 6));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(form.Entries[i].Enabled) << "g" << i;
}

// Only the list's texts are choices: a batch word or another text counts as typed.
TEST(UserDefinedSource, TextsOutsideTheListAreRefused) {
  for (std::string_view text : {"Bes", "bessel", "", "BESSEL"}) {
    Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    ChooseUserDefinedSource(form, workspace.Design, "Gaussian");
    ChooseUserDefinedSource(form, workspace.Design, text);
    EXPECT_EQ(form.StatusText, kSelectFromList) << text;
    EXPECT_EQ(form.SourceText, "Enter From Table") << text;
    EXPECT_EQ(form.Entries[1].Text, "0.6180334840071") << text;
    EXPECT_TRUE(form.Entries[1].Enabled) << text;
  }
}

// ---- Continue ----

TEST(UserDefinedContinue, EqualTerminationsOfferTheLeadingElementAndStoreTheTable) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
  DesignState& state = workspace.Design;
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  ChooseUserDefinedSource(form, state, "Bessel");
  ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {2};
  ASSERT_TRUE(ContinueUserDefined(form, state, dialogs));
  EXPECT_EQ(dialogs.LeadingElementShown, 1);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(state.LeadingElement, 2);
  EXPECT_EQ(state.ReverseFlag, 0);
  const std::vector<double> stored(state.PrototypeValues.begin() + 1,
                                   state.PrototypeValues.begin() + 6);
  EXPECT_EQ(stored, Row("Bessel", 5));
}

TEST(UserDefinedContinue, DesignerWindowsChooseNoLeadingElement) {
  for (const char* code : {"TOP-C BP", "PCL BP", "SIR BP"}) {
    Workspace workspace = AsTheRunLeavesIt(5, 50, 50, code);
    DesignState& state = workspace.Design;
    state.LeadingElement = 1;
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    ChooseUserDefinedSource(form, state, "Gaussian");
    ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {2};
    ASSERT_TRUE(ContinueUserDefined(form, state, dialogs)) << code;
    EXPECT_EQ(dialogs.LeadingElementShown, 0) << code;
    EXPECT_EQ(state.LeadingElement, 1) << code;
    EXPECT_EQ(state.ReverseFlag, 0) << code;
    EXPECT_EQ(state.PrototypeValues[5], 2.2533) << code;
  }
}

TEST(UserDefinedContinue, TheOtherTransformationsOfferTheLeadingElement) {
  for (const char* code : {"NLPF", "LPF", "HPF", "BPF"}) {
    Workspace workspace = AsTheRunLeavesIt(3, 50, 50, code);
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {1};
    ASSERT_TRUE(ContinueUserDefined(form, workspace.Design, dialogs)) << code;
    EXPECT_EQ(dialogs.LeadingElementShown, 1) << code;
    EXPECT_EQ(workspace.Design.LeadingElement, 1) << code;
  }
}

struct ParityCase {
  int N;
  double Rs, Rl;
  int LeadingElement;
};

class UnequalTerminations : public ::testing::TestWithParam<ParityCase> {};

TEST_P(UnequalTerminations, ReverseAndChooseTheLeadingElementByParity) {
  const ParityCase& c = GetParam();
  Workspace workspace = AsTheRunLeavesIt(c.N, c.Rs, c.Rl);
  DesignState& state = workspace.Design;
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  // Continue settles them itself, whatever the Butterworth step left.
  state.ReverseFlag = 0;
  state.LeadingElement = 0;
  for (int i = 1; i <= c.N; ++i) form.Entries[i].Text = PlainNumber(i * 0.25);
  ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {1, 2};
  ASSERT_TRUE(ContinueUserDefined(form, state, dialogs));
  EXPECT_EQ(dialogs.LeadingElementShown, 0);
  EXPECT_EQ(state.ReverseFlag, 1);
  EXPECT_EQ(state.LeadingElement, c.LeadingElement);
  for (int i = 1; i <= c.N; ++i) EXPECT_EQ(state.PrototypeValues[i], i * 0.25);
}

INSTANTIATE_TEST_SUITE_P(Parity, UnequalTerminations,
                         ::testing::Values(ParityCase{5, 50, 100, 2}, ParityCase{4, 50, 100, 1},
                                           ParityCase{5, 100, 50, 1}, ParityCase{4, 100, 50, 2},
                                           ParityCase{1, 50, 100, 2}, ParityCase{2, 100, 50, 2}));

struct BadEntryCase {
  std::string Text;
};

class BadEntries : public ::testing::TestWithParam<BadEntryCase> {};

TEST_P(BadEntries, AreRefusedWithTheirOwnMessageAndChangeNothing) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 100);
  DesignState& state = workspace.Design;
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  form.Entries[3].Text = GetParam().Text;
  state.ReverseFlag = 0;
  state.LeadingElement = 0;
  const auto values = state.PrototypeValues;
  ScriptedDialogs dialogs;
  EXPECT_FALSE(ContinueUserDefined(form, state, dialogs));
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0],
            (RecordedMessage{"Error in Prototype Value!",
                             "{g3=" + GetParam().Text +
                                 "} is outside the acceptable range, please try again..."}));
  EXPECT_EQ(state.PrototypeValues, values);
  EXPECT_EQ(state.ReverseFlag, 0);
  EXPECT_EQ(state.LeadingElement, 0);
  EXPECT_EQ(dialogs.LeadingElementShown, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, BadEntries,
                         ::testing::Values(BadEntryCase{"0"}, BadEntryCase{"-1"},
                                           BadEntryCase{"abc"}, BadEntryCase{"inf"},
                                           BadEntryCase{"1e999"}, BadEntryCase{""},
                                           BadEntryCase{"-0.5"}, BadEntryCase{"nan"},
                                           BadEntryCase{"0.0E5"}, BadEntryCase{"1e-400"}));

TEST(UserDefinedContinue, EachBadEntryShowsItsMessageInOrder) {
  Workspace workspace = AsTheRunLeavesIt(5, 50, 50);
  DesignState& state = workspace.Design;
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  form.Entries[2].Text = "0";
  form.Entries[4].Text = "x1";
  form.Entries[5].Text = "-2";
  const auto values = state.PrototypeValues;
  const int leading = state.LeadingElement;
  ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {2};
  EXPECT_FALSE(ContinueUserDefined(form, state, dialogs));
  const std::vector<RecordedMessage> expected{
      {"Error in Prototype Value!", "{g2=0} is outside the acceptable range, please try again..."},
      {"Error in Prototype Value!", "{g4=x1} is outside the acceptable range, please try again..."},
      {"Error in Prototype Value!",
       "{g5=-2} is outside the acceptable range, please try again..."}};
  EXPECT_EQ(dialogs.Messages, expected);
  EXPECT_EQ(dialogs.LeadingElementShown, 0);
  EXPECT_EQ(state.PrototypeValues, values);
  EXPECT_EQ(state.LeadingElement, leading);
}

// The entries are read the way every box is: the leading number, blanks removed.
TEST(UserDefinedContinue, EntriesReadTheirLeadingNumber) {
  Workspace workspace = AsTheRunLeavesIt(4, 50, 100);
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  form.Entries[1].Text = "0.5abc";
  form.Entries[2].Text = " 1 000 ";
  form.Entries[3].Text = ".25";
  form.Entries[4].Text = "2E-3";
  form.Entries[5].Text = "garbage";  // g(N+1) is not read
  ScriptedDialogs dialogs;
  ASSERT_TRUE(ContinueUserDefined(form, workspace.Design, dialogs));
  const auto& g = workspace.Design.PrototypeValues;
  EXPECT_EQ(g[1], 0.5);
  EXPECT_EQ(g[2], 1000);
  EXPECT_EQ(g[3], 0.25);
  EXPECT_EQ(g[4], 0.002);
  EXPECT_TRUE(dialogs.Messages.empty());
}

// Continuing with the pre-filled values gives the Butterworth network, to 15 digits.
TEST(UserDefinedContinue, UnchangedEntriesGiveTheButterworthValues) {
  const struct {
    int N;
    double Rs, Rl;
  } cases[] = {{5, 50, 50}, {4, 50, 100}, {7, 100, 50}, {1, 50, 50}, {30, 50, 50}, {29, 50, 75}};
  for (const auto& c : cases) {
    Workspace workspace = AsTheRunLeavesIt(c.N, c.Rs, c.Rl);
    DesignState& state = workspace.Design;
    const DesignState butterworth = state;
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {1};
    ASSERT_TRUE(ContinueUserDefined(form, state, dialogs)) << c.N;
    for (int i = 1; i <= c.N; ++i) {
      const double expected = butterworth.PrototypeValues[i];
      EXPECT_NEAR(state.PrototypeValues[i], expected, 1e-14 * expected) << "N=" << c.N << " g" << i;
      EXPECT_EQ(PlainNumber(state.PrototypeValues[i]), PlainNumber(expected));
    }
    EXPECT_EQ(state.ReverseFlag, butterworth.ReverseFlag) << c.N;
    if (c.Rs != c.Rl) {
      EXPECT_EQ(state.LeadingElement, butterworth.LeadingElement) << c.N;
    }
  }
}

TEST(UserDefinedContinue, TheThirtiethOrderStoresEveryEntry) {
  Workspace workspace = AsTheRunLeavesIt(30, 50, 50);
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  for (int i = 1; i <= 30; ++i) form.Entries[i].Text = PlainNumber(i) + ".5";
  ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {1};
  ASSERT_TRUE(ContinueUserDefined(form, workspace.Design, dialogs));
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(workspace.Design.PrototypeValues[i], i + 0.5);

  form.Entries[30].Text = "0";
  EXPECT_FALSE(ContinueUserDefined(form, workspace.Design, dialogs));
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Text,
            "{g30=0} is outside the acceptable range, please try again...");
}

}  // namespace
}  // namespace qelmor
