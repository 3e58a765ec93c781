// What the file dialog does on each of its events: its window shows the state and calls these.
// Names are checked in the state's Directory through the file system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/Dialogs.h"
#include "model/FileDialogState.h"

namespace qelmor {

// Every showing (the first one loads the dialog, starting in the working directory): title,
// name box and pattern box from the caller's values, the file list's pattern from the entry,
// DialogCancelled false.
void OpenFileDialog(FileDialogState& state);

// The pattern of a pattern entry's caption; nothing for a text that is no entry (typing into
// the pattern box changes nothing).
std::string_view PatternOfEntry(std::string_view caption);
// A pattern entry chosen: the file list takes its pattern.
void PatternEntryChosen(FileDialogState& state, std::string_view caption);

// Whether a file name matches the file list's pattern ("*" any run, "?" one character).
bool MatchesPattern(std::string_view name, std::string_view pattern);

void NameBoxEdited(FileDialogState& state);
void DirectoryClicked(FileDialogState& state);
// The directory list moved to a directory (a drive chosen, a directory opened).
void DirectoryChanged(FileDialogState& state, const std::filesystem::path& directory);

// OK, with the text of the name box and the directory highlighted in the directory list:
// opens that directory when one was clicked, otherwise runs AcceptName. True when the dialog
// hides.
bool FileDialogOk(FileDialogState& state, const std::string& nameBox,
                  const std::filesystem::path& highlighted, Dialogs& dialogs);
// Cancel, or a request to close the window: the dialog hides with DialogCancelled.
void FileDialogCancel(FileDialogState& state);

// The typed text, "/" or "\" separating directories: navigates into a directory it names,
// refuses a directory part that does not exist, else checks the file name in that directory.
// Only the file name is lower-cased; a directory keeps the case it has on the disk.
bool AcceptName(FileDialogState& state, const std::string& typed, Dialogs& dialogs);
// The eight-plus-three rule in characters, patterns, control characters, names without a
// character before the dot, and existing directories; the directory and existence checks use
// the name that would be written (SavedFileName), whose existing file is replaced only after a
// Yes.
bool CheckFileName(FileDialogState& state, const std::string& name, Dialogs& dialogs);

// The name SAVE CIRCUIT writes for the name box's text: upper-cased.
std::string SavedFileName(std::string_view nameBox);

}  // namespace qelmor
