// The user-defined prototype window as the core sees it: the entries g0..g(N+1), the source
// list and its status line, and the steps of its events. The window shows a form and hands its
// events here; the batch tool and the tests fill the same form.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/DesignState.h"
#include "model/Dialogs.h"
#include "model/Limits.h"
#include "model/Workspace.h"

namespace qelmor {

// Entries g0..g(N+1) for every order the program accepts.
inline constexpr int kUserDefinedEntries = kMaxOrder + 2;

// The list of FilterCombo, in its order.
inline constexpr std::array<std::string_view, 5> kUserDefinedSources{
    "Enter From Table", "Bessel", "Gaussian", "Gaussian to 6dB", "Gaussian to 12dB"};

struct UserDefinedEntry {
  std::string Text = "2.0";  // gnTxt(i)
  bool Visible = false;      // the entry and its label gnLabel(i)
  bool Enabled = true;       // the entry; its label stays enabled
};

struct UserDefinedForm {
  std::string Instructions;                     // UserDefTxt
  std::string SourceText = "Enter From Table";  // FilterCombo's text field
  bool SourceListEnabled = false;               // FilterCombo
  std::string StatusText;                       // testbox
  std::array<UserDefinedEntry, kUserDefinedEntries> Entries{};
};

// The set-up of the window, in its order: instructions and status line, the source list
// (enabled for equal terminations only), FilterOrder made whole from ElementCount, and the
// entries filled from the terminations and the Butterworth values in PrototypeValues.
UserDefinedForm SetUpUserDefinedForm(Workspace& workspace);

// A choice from the source list: "Enter From Table" fills the entries again from
// PrototypeValues, a table name fills entries 1..N from its row (read-only) for N = 2..10.
void ChooseUserDefinedSource(UserDefinedForm& form, const DesignState& state,
                             std::string_view choice);

// Text typed into the source list's field is not taken: the status line asks for a list
// choice and the "Enter From Table" fill runs.
void RefuseTypedSource(UserDefinedForm& form, const DesignState& state);

// "Continue Circuit &Design". Every entry 1..N must read as a finite number above zero; each
// that does not shows its own message and nothing changes (false: the window stays open).
// Otherwise ReverseFlag and LeadingElement are settled (the leading-element dialog for equal
// terminations without a designer window) and g(1..N) take the entries; true closes the window.
bool ContinueUserDefined(const UserDefinedForm& form, DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
