#include "prototype/UserDefinedPrototype.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "model/DesignValues.h"
#include "model/InputMessages.h"
#include "model/NumberText.h"
#include "model/Transformations.h"
#include "prototype/ElementTables.h"
#include "prototype/LeadingElement.h"
#include "prototype/PrototypeRules.h"

namespace qelmor {
namespace {

constexpr std::string_view kEnterFromTable = kUserDefinedSources[0];
constexpr std::string_view kSelectFromList = "Please select from the drop down list...";

// The instructions of UserDefTxt, one entry a line.
constexpr std::string_view kInstructionLines[] = {
    "Welcome to the User Defined Filter window.  You may use this window to enter normalized "
    "elements values from the many tables found in the literature.",
    "",
    "Basic Instructions:",
    "Most filter designs implemented by Qelmor are based on normalized lowpass element values."
    " Choosing 'Enter From Table' allows the user to enter these values directly, increasing "
    "design options.  It must be remembered however that "
    "Qelmor uses the convention that these elements be normalized to Rs=1."
    " Tables normalizes to RL=1 may still be used by entering the elements in reverse order, ie "
    "g1=g(N), g2=g(N-1), etc.  This also requires the values for Rs & RL be reversed.",
    "",
    "Please Note:  Several tables are available from the drop down box for the case where Rs=RL."
    "  When Rs and RL are not equal then the user must enter the values."
    "  Finally, g(0) & g(N+1) are the normalized termination values.  These can only be changed "
    "by entering new values for Rs & RL.",
};

std::string InstructionsText() {
  std::string text;
  for (std::size_t i = 0; i < std::size(kInstructionLines); ++i) {
    if (i > 0) text += "\r\n";
    text += kInstructionLines[i];
  }
  return text;
}

// The order the window serves: FilterOrder, which set-up made whole, kept to the entries there
// are (g(N+1) must have one).
int WindowOrder(const DesignState& state) {
  const double n = state.FilterOrder;
  if (!(n >= 0)) return 0;
  return static_cast<int>(std::min(n, static_cast<double>(kUserDefinedEntries - 2)));
}

// An entry's text for a value. The run shows the window only over usable Butterworth values
// and terminations; a value that is not finite shows as 0, which Continue refuses.
std::string EntryText(double value) {
  return std::isfinite(value) ? PlainNumber(value) : PlainNumber(0);
}

// The entry fill of the set-up and of "Enter From Table": the terminations in entries 0 and N+1
// (shown, not editable) and the values of PrototypeValues in the editable entries 1..N.
void EntryFill(UserDefinedForm& form, const DesignState& state) {
  const int n = WindowOrder(state);
  auto& entries = form.Entries;
  entries[0].Text = "1";
  entries[n + 1].Text = EntryText(state.TerminationRatio);
  for (int i = 0; i <= n + 1; ++i) entries[i].Visible = true;
  entries[0].Enabled = false;
  entries[n + 1].Enabled = false;
  for (int i = 1; i <= n; ++i) {
    entries[i].Text = EntryText(state.PrototypeValues[i]);
    entries[i].Enabled = true;
  }
}

// The table's row N in entries 1..N, not editable; only the terminations change for an order
// the tables do not hold.
void TableFill(UserDefinedForm& form, const DesignState& state, const ElementTable& table) {
  const int n = WindowOrder(state);
  form.Entries[0].Enabled = false;
  form.Entries[n + 1].Enabled = false;
  if (state.FilterOrder != n || !TableHoldsOrder(n)) return;
  const std::span<const double> row = TableRow(table, n);
  for (int i = 1; i <= n; ++i) {
    form.Entries[i].Text = EntryText(row[i - 1]);
    form.Entries[i].Enabled = false;
  }
}

}  // namespace

UserDefinedForm SetUpUserDefinedForm(Workspace& workspace) {
  DesignState& state = workspace.Design;
  UserDefinedForm form;
  form.Instructions = InstructionsText();
  form.StatusText = kSelectFromList;
  form.SourceText = kEnterFromTable;
  form.SourceListEnabled = state.TerminationRatio == 1;
  state.FilterOrder = workspace.Circuit.ElementCount;
  EntryFill(form, state);
  return form;
}

void ChooseUserDefinedSource(UserDefinedForm& form, const DesignState& state,
                             std::string_view choice) {
  const ElementTable* table = FindElementTable(choice);
  // Only the list's own texts are choices; any other text counts as typed.
  if (choice != kEnterFromTable && (table == nullptr || table->Name != choice)) {
    RefuseTypedSource(form, state);
    return;
  }
  form.StatusText = "Choice= ";
  form.StatusText += choice;
  form.SourceText = choice;
  if (table == nullptr) {
    EntryFill(form, state);
  } else {
    TableFill(form, state, *table);
  }
}

void RefuseTypedSource(UserDefinedForm& form, const DesignState& state) {
  form.StatusText = kSelectFromList;
  form.SourceText = kEnterFromTable;
  EntryFill(form, state);
}

bool ContinueUserDefined(const UserDefinedForm& form, DesignState& state, Dialogs& dialogs) {
  const int n = WindowOrder(state);
  std::vector<double> values(n + 1);
  bool usable = true;
  for (int i = 1; i <= n; ++i) {
    values[i] = LeadingNumber(form.Entries[i].Text);
    if (UsablePositive(values[i])) continue;
    usable = false;
    dialogs.ShowMessage(PrototypeValueMessage(i, form.Entries[i].Text), kPrototypeValueTitle);
  }
  if (!usable) return false;

  // The rule of the Butterworth step: the entries stand in the order of its values.
  SettleUnequalTerminations(state);
  if (state.TerminationRatio == 1 && !OpensDesignerWindow(state.TransformationCode)) {
    ShowLeadingElementDialog(state, dialogs);
  }
  for (int i = 1; i <= n; ++i) state.PrototypeValues[i] = values[i];
  return true;
}

}  // namespace qelmor
