#include "batch/BatchDialogs.h"

#include <cstdio>

#include "model/Transformations.h"
#include "netlist/FileChooser.h"

namespace qelmor {

BatchDialogs::BatchDialogs(const BatchOptions& options, const std::string& transformationCode)
    : options_(options) {
  const Transformation* transformation = FindTransformation(transformationCode);
  if (transformation == nullptr) return;
  if (transformation->Entry == FrequencyEntry::CutoffPrompt) {
    textAnswers_ = {&options_.CutoffText};
  } else if (transformation->Entry == FrequencyEntry::BandEdgePrompts) {
    textAnswers_ = {&options_.LowerEdgeText, &options_.UpperEdgeText};
  }
}

void WriteToStandardError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void BatchDialogs::ShowMessage(const std::string& text, const std::string& title) {
  WriteToStandardError(title + ": " + text + "\r\n");
}

// No question of a batch run has a Yes answer; No is the box's default.
bool BatchDialogs::AskYesNo(const std::string& text, const std::string& title) {
  WriteToStandardError(title + ": " + text + " [No]\r\n");
  return false;
}

std::string BatchDialogs::AskText(const std::string& prompt, const std::string& title,
                                  const std::string& proposal) {
  if (!answered_.insert({title, prompt}).second) {
    throw AskedAgain{"the prompt \"" + prompt + "\" of \"" + title + "\" would ask again"};
  }
  if (textAnswersGiven_ == textAnswers_.size()) {
    throw AskedAgain{"no option answers the prompt \"" + prompt + "\" of \"" + title + "\""};
  }
  return textAnswers_[textAnswersGiven_++]->value_or(proposal);
}

int BatchDialogs::ChooseLeadingElement() {
  return options_.LeadingElement;
}

RippleAnswer BatchDialogs::AskRipple() {
  if (rippleAnswered_) throw AskedAgain{"the Chebyshev ripple dialog would ask again"};
  rippleAnswered_ = true;
  return options_.Ripple;
}

void BatchDialogs::ShowFileDialog(FileDialogState& state) {
  FileDialogCancel(state);
}

void BatchDialogs::ShowUserDefinedWindow(Workspace&) {}
void BatchDialogs::ShowTopCDesigner(Workspace&) {}
void BatchDialogs::ShowCoupledLineDesigner(Workspace&) {}

}  // namespace qelmor
