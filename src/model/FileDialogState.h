// The file dialog's values: what its caller sets before showing it, what it shows, and what the
// caller reads once it hides. The dialog is kept between showings, and so are these.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace qelmor {

// The pattern entries of the dialog, sorted as it lists them, with the pattern each applies.
struct PatternEntry {
  std::string_view Caption;
  std::string_view Pattern;
};
inline constexpr std::array<PatternEntry, 3> kPatternEntries{{
    {"All files      [*.*] ", "*.*"},
    {"MMIC/EESOF   [*.ckt]", "*.ckt"},
    {"PSPICE       [*.cir]", "*.cir"},
}};

// What OK does next.
enum PendingActions : int {
  kNothingPending = 0,
  kNameEdited = 1,
  kDirectoryClicked = 2,
};

struct FileDialogState {
  // Set by the caller before each showing.
  std::string DialogMode;       // the title: "File Save As"
  std::string DialogPattern;    // the pattern entry shown at opening
  std::string DefaultFileName;  // the name box at opening
  bool FileListEnabled = true;  // FIL_Files: listed, but not to be picked while saving

  // What the dialog shows.
  bool Loaded = false;                // the first load has been made
  std::string NameBox;                // TXT_TextBox
  std::string PatternBox;             // the entry PatternCombo shows
  std::string FilePattern = "*.ckt";  // the file list's pattern
  // The directory the directory and file lists show, and in which names are checked; it
  // survives between showings.
  std::filesystem::path Directory;
  int PendingAction = kNothingPending;

  // Read by the caller once the dialog hides.
  bool DialogCancelled = false;
};

}  // namespace qelmor
