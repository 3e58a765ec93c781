#include "netlist/FileChooser.h"

#include <system_error>

#include "model/PlainText.h"

namespace qelmor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCardfileTitle = "Cardfile";
constexpr const char* kApplicationTitle = "QELMOR";

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// A path typed into the name box, taken from the dialog's directory unless it is absolute.
fs::path Resolve(const FileDialogState& state, const std::string& typed) {
  const fs::path path(typed);
  return path.is_absolute() ? path : state.Directory / path;
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The directory in the form the lists show it: absolute, without "." and ".." steps.
fs::path Normal(const fs::path& directory) {
  std::error_code error;
  fs::path canonical = fs::canonical(directory, error);
  return error ? directory.lexically_normal() : canonical;
}

// Characters as the user counts them: each UTF-8 sequence is one.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Tabs, line ends and the other C0 and C1 control characters, and DEL.
bool HasControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) return true;
  }
  return false;
}

bool GlobMatches(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (GlobMatches(name.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  const bool same = pattern.front() == '?' || LowerCase(pattern.front()) == LowerCase(name.front());
  return same && GlobMatches(name.substr(1), pattern.substr(1));
}

}  // namespace

void OpenFileDialog(FileDialogState& state) {
  if (!state.Loaded) {
    std::error_code error;
    if (state.Directory.empty()) state.Directory = fs::current_path(error);
    state.PendingAction = kNothingPending;
    state.Loaded = true;
  }
  state.DialogCancelled = false;
  state.NameBox = state.DefaultFileName;
  state.PatternBox = state.DialogPattern;
  PatternEntryChosen(state, state.DialogPattern);
}

std::string_view PatternOfEntry(std::string_view caption) {
  for (const PatternEntry& entry : kPatternEntries) {
    if (entry.Caption == caption) return entry.Pattern;
  }
  return {};
}

void PatternEntryChosen(FileDialogState& state, std::string_view caption) {
  const std::string_view pattern = PatternOfEntry(caption);
  if (pattern.empty()) return;
  state.PatternBox = caption;
  state.FilePattern = pattern;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // As the dialog's users know patterns: "*.*" is every file, and case does not matter, so
  // that "*.ckt" lists the upper-cased names the saves write.
  if (pattern == "*.*") return true;
  return GlobMatches(name, pattern);
}

void NameBoxEdited(FileDialogState& state) {
  state.PendingAction = kNameEdited;
}

void DirectoryClicked(FileDialogState& state) {
  state.PendingAction = kDirectoryClicked;
}

void DirectoryChanged(FileDialogState& state, const fs::path& directory) {
  state.Directory = Normal(directory);
}

bool FileDialogOk(FileDialogState& state, const std::string& nameBox, const fs::path& highlighted,
                  Dialogs& dialogs) {
  const bool directoryClicked = state.PendingAction == kDirectoryClicked;
  state.PendingAction = kNothingPending;
  if (directoryClicked) {
    if (IsDirectory(highlighted)) DirectoryChanged(state, highlighted);
    return false;
  }
  state.NameBox = nameBox;
  return AcceptName(state, nameBox, dialogs);
}

void FileDialogCancel(FileDialogState& state) {
  state.DialogCancelled = true;
}

bool AcceptName(FileDialogState& state, const std::string& typed, Dialogs& dialogs) {
  const fs::path remembered = state.Directory;
  // Either slash separates directories; there are no drive letters to change to.
  std::string text = typed;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  // A name of an existing directory navigates into it.
  if (!TrimBlanks(text).empty() && IsDirectory(Resolve(state, text))) {
    DirectoryChanged(state, Resolve(state, text));
    return false;
  }
  const std::size_t slash = text.rfind('/');
  if (slash == std::string::npos) return CheckFileName(state, LowerCase(text), dialogs);

  std::string directoryPart = text.substr(0, slash + 1);
  const std::string fileName = LowerCase(text.substr(slash + 1));
  if (directoryPart.size() > 1) directoryPart.pop_back();
  const fs::path directory = Resolve(state, directoryPart);
  if (!IsDirectory(directory)) {
    dialogs.ShowMessage("Invalid path: '" + typed.substr(0, slash + 1) + "'", kCardfileTitle);
    return false;
  }
  DirectoryChanged(state, directory);
  if (CheckFileName(state, fileName, dialogs)) return true;
  // A pattern typed after a directory navigates there; anything else goes back.
  if (!HasWildcard(fileName)) state.Directory = remembered;
  return false;
}

bool CheckFileName(FileDialogState& state, const std::string& name, Dialogs& dialogs) {
  if (name.empty()) return false;
  if (IsDirectory(state.Directory / name)) return false;
  const std::string trimmed = TrimBlanks(name);
  if (trimmed.empty()) return false;
  const auto refuse = [&](const std::string& why) {
    dialogs.ShowMessage("Invalid Filename: '" + trimmed + "'\r\n" + why, kApplicationTitle);
    return false;
  };
  if (HasControlCharacter(trimmed)) {
    return refuse("A file name cannot hold tabs or other control characters.");
  }
  const std::size_t dot = trimmed.find('.');
  const std::string_view base = std::string_view(trimmed).substr(0, dot);
  const std::string_view extension =
      dot == std::string::npos ? std::string_view() : std::string_view(trimmed).substr(dot + 1);
  if (CharacterCount(base) > 8 || CharacterCount(extension) > 3) {
    return refuse(
        "A file name has at most 8 characters, then a dot and an extension of at most 3 "
        "characters.");
  }
  if (HasWildcard(trimmed) || trimmed == "..") return false;
  // Such a name would be a hidden file that the file list does not show, or a directory.
  if (base.empty()) return refuse("A file name needs a character before its first dot.");
  // The checks look at the file the save will really write: the upper-cased one.
  const std::string saved = SavedFileName(trimmed);
  if (IsDirectory(state.Directory / saved)) return refuse(saved + " is a directory.");
  std::error_code error;
  if (fs::exists(state.Directory / saved, error) &&
      !dialogs.AskYesNo("Replace existing " + saved + "?", kCardfileTitle)) {
    return false;
  }
  state.NameBox = trimmed;
  return true;
}

std::string SavedFileName(std::string_view nameBox) {
  return UpperCase(nameBox);
}

}  // namespace qelmor
