// The dialogs of a batch run: every question is answered once from the options, every message
// box goes to standard error.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "app/Dialogs.h"
#include "batch/BatchOptions.h"

namespace qelmor {

// Thrown where the window would ask again (or ask something no option answers): the batch
// run stops and writes nothing.
struct AskedAgain {
  std::string Reason;
};

class BatchDialogs final : public Dialogs {
 public:
  explicit BatchDialogs(const BatchOptions& options) : options_(options) {}

  void ShowMessage(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& proposal) override;
  int ChooseLeadingElement() override;
  RippleAnswer AskRipple() override;
  void DesignStateChanged() override {}

 private:
  const BatchOptions& options_;
  // Prompts answered so far, by title and text; the same prompt twice is a refused answer.
  std::set<std::pair<std::string, std::string>> answered_;
  int bandEdgesAnswered_ = 0;
  bool rippleAnswered_ = false;
};

// Writes text to standard error as it is.
void WriteToStandardError(const std::string& text);

}  // namespace qelmor
