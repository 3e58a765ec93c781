// The command line of qelmor-batch: every answer a dialog or a box of the windows would get.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/SynthesisRun.h"
#include "model/Dialogs.h"

namespace qelmor {

// A missing option leaves what the window starts with.
struct BatchOptions {
  bool Help = false;

  // Option buttons of the design window, as their codes ("Chebyshev", "HPF", "PSPICE").
  std::optional<std::string> ResponseType;
  std::optional<std::string> TransformationCode;
  std::optional<std::string> NetlistFormat;
  DesignBoxes Boxes;

  // Answers of the frequency prompts; none answers the prompt's proposal.
  std::optional<std::string> CutoffText;
  std::optional<std::string> LowerEdgeText;
  std::optional<std::string> UpperEdgeText;
  int LeadingElement = 1;
  RippleAnswer Ripple;

  // The user-defined window: values typed into entries 1..N, or a table's list name.
  std::optional<std::vector<std::string>> PrototypeTexts;
  std::optional<std::string> TableName;
  // The designer windows' band unit (their --f1 and --f2 are the band boxes), and the top-C
  // nodal inductances: one text equates them, several set them one per resonator.
  std::optional<std::string> BandUnit;
  std::optional<std::vector<std::string>> InductorTexts;
  std::optional<std::string> InductanceText;  // the InductanceCombo entry
  // The SIR designer's resonator impedances.
  std::optional<std::string> Z1Text;
  std::optional<std::string> Z2Text;

  // "-" is standard output.
  std::string NetlistPath = "-";
  std::optional<std::string> S2pPath;
  std::optional<std::string> PlotPath;

  // The analyzer's fields; the plot range follows the simulation range.
  std::optional<std::string> SweepStartText;
  std::optional<std::string> SweepStopText;
  std::optional<std::string> SweepUnit;
  std::optional<int> SweepSteps;
  std::optional<std::string> PlotFormat;
  std::optional<std::array<bool, 4>> Traces;  // indexed by SParameter
};

struct OptionsOrError {
  std::optional<BatchOptions> Options;
  std::string Error;  // set when Options is empty
};

// Reads "--name value" and "--name=value"; a value that starts with "--" needs the second
// form. The last of repeated options wins. Options of a window the run would not open, and
// lists or tables that cannot fit the design's order and terminations, are errors.
OptionsOrError ParseBatchOptions(const std::vector<std::string>& arguments);

// The --help text, lines ended by "\r\n".
std::string BatchHelpText();

}  // namespace qelmor
