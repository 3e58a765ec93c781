#include "batch/BatchDialogs.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "batch/OptionNumbers.h"
#include "distributed/CoupledLineDesigner.h"
#include "distributed/SirDesigner.h"
#include "lumped/TopCDesigner.h"
#include "model/Transformations.h"
#include "model/Workspace.h"
#include "netlist/FileChooser.h"
#include "prototype/UserDefinedPrototype.h"

namespace qelmor {

BatchDialogs::BatchDialogs(const BatchOptions& options, const std::string& transformationCode)
    : options_(options) {
  const Transformation* transformation = FindTransformation(transformationCode);
  if (transformation == nullptr) return;
  // The prompts ask in hertz.
  const auto inHertz = [](const std::optional<OptionNumber>& edge) {
    return edge ? std::optional<std::string>(BoxText(*edge, 0)) : std::nullopt;
  };
  if (transformation->Entry == FrequencyEntry::CutoffPrompt) {
    textAnswers_ = {options_.CutoffText};
  } else if (transformation->Entry == FrequencyEntry::BandEdgePrompts) {
    textAnswers_ = {inHertz(options_.LowerEdge), inHertz(options_.UpperEdge)};
  }
}

void BatchDialogs::AnswerNextPrompts(std::vector<std::optional<std::string>> answers) {
  textAnswers_ = std::move(answers);
  textAnswersGiven_ = 0;
}

void WriteToStandardError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void BatchDialogs::ShowMessage(const std::string& text, const std::string& title) {
  lastMessageTitle_ = title;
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
  return textAnswers_[textAnswersGiven_++].value_or(proposal);
}

// No --leading answers the dialog's first option, the series inductor.
int BatchDialogs::ChooseLeadingElement() {
  leadingElementAsked_ = true;
  return options_.LeadingElement.value_or(kSeriesLeading);
}

RippleAnswer BatchDialogs::AskRipple() {
  if (rippleAnswered_) throw AskedAgain{"the Chebyshev ripple dialog would ask again"};
  rippleAnswered_ = true;
  return options_.Ripple;
}

void BatchDialogs::ShowFileDialog(FileDialogState& state) {
  FileDialogCancel(state);
}

// The window's entries as the options fill them, then Continue; a refused Continue would
// leave the window open.
void BatchDialogs::ShowUserDefinedWindow(Workspace& workspace) {
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  if (options_.TableName) ChooseUserDefinedSource(form, workspace.Design, *options_.TableName);
  if (options_.PrototypeTexts) {
    const std::vector<std::string>& texts = *options_.PrototypeTexts;
    for (std::size_t i = 0; i < texts.size() && i + 1 < form.Entries.size(); ++i) {
      form.Entries[i + 1].Text = texts[i];
    }
  }
  if (!ContinueUserDefined(form, workspace.Design, *this)) {
    throw AskedAgain{"the user-defined window would stay open"};
  }
}

namespace {

// The band boxes as the options fill them over the window's initial contents, each edge in the
// unit the boxes then have.
void FillBandBoxes(BandEdgeBoxes& boxes, const BatchOptions& options) {
  if (options.BandUnit) boxes.UnitText = *options.BandUnit;
  // The unit is one of the list's words, from the window or from --unit.
  const int power = FrequencyUnitPower(boxes.UnitText).value_or(0);
  if (options.LowerEdge) boxes.LowerText = BoxText(*options.LowerEdge, power);
  if (options.UpperEdge) boxes.UpperText = BoxText(*options.UpperEdge, power);
}

// One update of a designer window; a refused one shows what the window would (its text box
// when the update changed it) and stops the run, where the user would change the boxes.
void RunOneUpdate(Workspace& workspace, const std::function<bool()>& update) {
  const std::string before = workspace.Design.DesignerWindowText;
  if (update()) return;
  if (workspace.Design.DesignerWindowText != before) {
    WriteToStandardError(workspace.Design.DesignerWindowText + "\r\n");
  }
  throw AskedAgain{"the designer window refused the update"};
}

}  // namespace

void BatchDialogs::ShowDesignerWindow(DesignerWindow window, Workspace& workspace) {
  switch (window) {
    case DesignerWindow::TopC:
      RunTopCDesigner(workspace);
      return;
    case DesignerWindow::CoupledLine:
      RunCoupledLineDesigner(workspace);
      return;
    case DesignerWindow::Sir:
      RunSirDesigner(workspace);
      return;
  }
}

void BatchDialogs::RunTopCDesigner(Workspace& workspace) {
  TopCEntries entries = OpenTopCDesigner(workspace);
  FillBandBoxes(entries.Band, options_);
  if (options_.InductanceText) entries.InductanceText = *options_.InductanceText;
  if (options_.Inductors) {
    // The combo holds one of its list's entries, from the window or from --ls-unit.
    const int power = InductanceUnitPower(entries.InductanceText).value_or(0);
    const std::vector<OptionNumber>& inductors = *options_.Inductors;
    entries.EquateInductors = inductors.size() == 1;
    for (std::size_t i = 0; i < inductors.size() && i < entries.InductorTexts.size(); ++i) {
      entries.InductorTexts[i] = BoxText(inductors[i], power);
    }
  }
  RunOneUpdate(workspace, [&] { return UpdateTopCDesign(workspace, entries, *this); });
}

void BatchDialogs::RunCoupledLineDesigner(Workspace& workspace) {
  BandEdgeBoxes boxes = OpenCoupledLineDesigner(workspace);
  FillBandBoxes(boxes, options_);
  RunOneUpdate(workspace, [&] { return UpdateCoupledLineDesign(workspace, boxes, *this); });
}

// The window shows the resonator summary beside the netlist; here it goes to standard error,
// one "sir.NAME=VALUE" line each, the frequencies in the band unit.
void BatchDialogs::RunSirDesigner(Workspace& workspace) {
  SirDesignerView view = OpenSirDesigner(workspace);
  FillBandBoxes(view.Entries.Band, options_);
  if (options_.Z1Text) view.Entries.Z1Text = *options_.Z1Text;
  if (options_.Z2Text) view.Entries.Z2Text = *options_.Z2Text;
  RunOneUpdate(workspace, [&] { return UpdateSirDesign(workspace, view, *this); });
  const ResonatorSummary& s = view.Summary;
  WriteToStandardError("sir.K=" + s.K + "\nsir.theta_deg=" + s.Theta +
                       "\nsir.fs1=" + s.FirstSpurious + "\nsir.fs2=" + s.SecondSpurious +
                       "\nsir.fs3=" + s.ThirdSpurious +
                       "\nsir.unit=" + workspace.Circuit.FrequencyUnit + "\n");
}

}  // namespace qelmor
