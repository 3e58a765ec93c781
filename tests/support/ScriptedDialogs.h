// Dialogs that answer from queues and record what the core asked and said, so a test can
// compare the system's exact wording.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/Dialogs.h"

namespace qelmor::testing {

struct RecordedMessage {
  std::string Title;
  std::string Text;
  bool operator==(const RecordedMessage&) const = default;
};
// How a failed expectation shows a message.
void PrintTo(const RecordedMessage& message, std::ostream* out);

struct RecordedPrompt {
  std::string Prompt;
  std::string Title;
  std::string Proposal;
  bool operator==(const RecordedPrompt&) const = default;
};

class ScriptedDialogs : public Dialogs {
 public:
  // Answers, taken from the front; an empty queue answers Cancel, No, a frame-closed leading
  // element dialog (0) and the ripple dialog's initial contents.
  std::deque<std::string> TextAnswers;
  std::deque<bool> YesNoAnswers;
  std::deque<int> LeadingElementAnswers;
  std::deque<RippleAnswer> RippleAnswers;
  // Each showing of the file dialog plays answers until it hides: a text is typed into the name
  // box and OK clicked; nothing is Cancel. An empty queue cancels.
  std::deque<std::optional<std::string>> FileDialogAnswers;

  // What the test does in each showing of the user-defined and designer windows, in the order
  // they are shown; an empty queue closes the window by its frame at once.
  using WindowScript = std::function<void(Workspace&, Dialogs&)>;
  std::deque<WindowScript> UserDefinedWindowScripts;
  std::deque<WindowScript> DesignerWindowScripts;

  std::vector<RecordedMessage> Messages;
  std::vector<RecordedPrompt> Prompts;
  std::vector<RecordedMessage> Questions;
  int LeadingElementShown = 0;
  int RippleShown = 0;
  int UserDefinedWindowShown = 0;
  // Each designer window shown.
  std::vector<DesignerWindow> DesignerWindowsShown;
  // The file dialog's state as each showing opened.
  std::vector<FileDialogState> FileDialogOpenings;
  int StateChanges = 0;

  void ShowMessage(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& proposal) override;
  int ChooseLeadingElement() override;
  RippleAnswer AskRipple() override;
  void ShowFileDialog(FileDialogState& state) override;
  void ShowUserDefinedWindow(Workspace& workspace) override;
  void ShowDesignerWindow(DesignerWindow window, Workspace& workspace) override;
  void DesignStateChanged() override;
};

}  // namespace qelmor::testing
