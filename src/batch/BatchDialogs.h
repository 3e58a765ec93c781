// The dialogs of a batch run: every question is answered once from the options, every message
// box goes to standard error.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "batch/BatchOptions.h"
#include "model/Dialogs.h"

namespace qelmor {

// Thrown where the window would ask again (or ask something no option answers): the batch
// run stops and writes nothing.
struct AskedAgain {
  std::string Reason;
};

class BatchDialogs final : public Dialogs {
 public:
  // The transformation's frequency entry says which options answer the text prompts, in their
  // order: the cutoff, or the lower and then the upper band edge.
  BatchDialogs(const BatchOptions& options, const std::string& transformationCode);

  void ShowMessage(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& proposal) override;
  int ChooseLeadingElement() override;
  RippleAnswer AskRipple() override;
  // The batch tool writes --netlist itself: a file dialog is left as by Cancel.
  void ShowFileDialog(FileDialogState& state) override;
  // The user-defined window takes --g or --table, then Continue.
  void ShowUserDefinedWindow(Workspace& workspace) override;
  // The designer windows take their boxes from the options and run one update.
  void ShowDesignerWindow(DesignerWindow window, Workspace& workspace) override;
  void DesignStateChanged() override {}

  // The answers of the next text prompts, in the order they will be asked (the analyzer's
  // Change Plot Title after the run); none answers the proposal.
  void AnswerNextPrompts(std::vector<std::optional<std::string>> answers);
  // Whether the leading-element dialog was shown.
  bool LeadingElementAsked() const { return leadingElementAsked_; }
  // The title of the last message box shown; empty before any.
  const std::string& LastMessageTitle() const { return lastMessageTitle_; }

 private:
  const BatchOptions& options_;
  // The answers of the text prompts in the order they are asked; none answers the proposal.
  std::vector<std::optional<std::string>> textAnswers_;
  std::size_t textAnswersGiven_ = 0;
  bool leadingElementAsked_ = false;
  std::string lastMessageTitle_;
  // Prompts answered so far, by title and text; the same prompt twice is a refused answer.
  std::set<std::pair<std::string, std::string>> answered_;
  bool rippleAnswered_ = false;

  void RunTopCDesigner(Workspace& workspace);
  void RunCoupledLineDesigner(Workspace& workspace);
  void RunSirDesigner(Workspace& workspace);
};

// Writes text to standard error as it is.
void WriteToStandardError(const std::string& text);

}  // namespace qelmor
