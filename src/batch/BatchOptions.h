// The command line of qelmor-batch: every answer a dialog or a box of the windows would get.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SynthesisRun.h"
#include "batch/OptionNumbers.h"
#include "model/Dialogs.h"
#include "model/Realization.h"
#include "parts/ESeries.h"
#include "parts/PartTolerances.h"
#include "tune/Goals.h"

namespace qelmor {

// What --plot draws: the analyzer's main plot, or one of its other views of the sweep.
enum class PlotView { Main, GroupDelay, SmithChart };

// The real parts: their Qs and standard series, and the Monte Carlo run of boards built within
// their tolerances. Tolerances are fractions (0.05 for 5 %), the Q frequency in hertz.
struct PartsOptions {
  std::optional<double> InductorQ;
  std::optional<double> CapacitorQ;
  std::optional<double> QHertz;
  std::optional<ESeries> Series;
  std::optional<double> InductorTolerance;
  std::optional<double> CapacitorTolerance;
  std::optional<ToleranceDistribution> Distribution;
  std::optional<int> Boards;  // --monte-carlo
  std::optional<std::uint64_t> Seed;
  std::optional<std::string> YieldCsvPath;
};

// The optimization of the design: the goals in the order given, the netlist names of the values
// kept as designed, the error form (min-max unless --weighted) and the series the L and C values
// keep to.
struct OptimizeOptions {
  std::vector<Goal> Goals;
  std::vector<std::string> Locked;
  bool MinMax = false;
  bool Weighted = false;
  std::optional<ESeries> Series;
};

// A missing option leaves what the window starts with. Texts are as the boxes and prompts get
// them; a number whose box unit is known only at the run stays an OptionNumber until then.
struct BatchOptions {
  bool Help = false;
  bool Version = false;
  bool Man = false;  // --man: the manual page instead of a run

  // Option buttons of the design window, as their codes ("Chebyshev", "HPF", "PSPICE").
  std::optional<std::string> ResponseType;
  std::optional<std::string> TransformationCode;
  std::optional<std::string> NetlistFormat;
  // --format ngspice: the PSPICE design, written as the deck ngspice runs.
  bool NgspiceNetlist = false;
  DesignBoxes Boxes;

  // Answers of the frequency prompts (in hertz); none answers the prompt's proposal. The band
  // edges are also the designer windows' band boxes, in the box unit.
  std::optional<std::string> CutoffText;
  std::optional<OptionNumber> LowerEdge;
  std::optional<OptionNumber> UpperEdge;
  // The leading-element dialog's answer, 1 series or 2 shunt; none answers series.
  std::optional<int> LeadingElement;
  RippleAnswer Ripple;

  // The user-defined window: values typed into entries 1..N, or a table's list name.
  std::optional<std::vector<std::string>> PrototypeTexts;
  std::optional<std::string> TableName;
  // The designer windows' band unit, and the top-C nodal inductances: one value equates them,
  // several set them one per resonator.
  std::optional<std::string> BandUnit;
  std::optional<std::vector<OptionNumber>> Inductors;
  std::optional<std::string> InductanceText;  // the InductanceCombo entry
  // The SIR designer's resonator impedances.
  std::optional<std::string> Z1Text;
  std::optional<std::string> Z2Text;

  // The microstrip realization of a coupled-line or SIR design: the board, the re-centring pass,
  // the layout file, and whether the sweep written is the copper's instead of the ideal lines'.
  std::optional<Substrate> Board;
  bool Recentre = false;
  std::optional<std::string> LayoutPath;
  std::optional<bool> MicrostripSweep;  // --realization microstrip; none when not given

  // A design from a mask (the mask designer's run): the stop-band edges in hertz, the
  // stop-band attenuation, the ladder form and the smallest order. The pass-band edges are
  // --cutoff or --f1 and --f2, the pass-band attenuation --ripple.
  bool MaskRun = false;  // set by the reading of the command line
  std::optional<std::string> StopEdgeText;
  std::optional<std::string> StopLowerText;
  std::optional<std::string> StopUpperText;
  std::optional<std::string> StopLossText;
  std::optional<std::string> LadderFormWord;  // "series" or "shunt"
  bool OrderAuto = false;
  std::optional<std::string> PassLossText;  // --ripple as given; none when left out

  // "-" is standard output.
  std::string NetlistPath = "-";
  std::optional<std::string> S2pPath;
  std::optional<double> S2pReferenceOhms;
  std::optional<std::string> CsvPath;
  std::optional<std::string> PlotPath;

  // The analyzer's sweep boxes; a box not given holds the design's frequency, in the sweep unit.
  std::optional<OptionNumber> SweepStart;
  std::optional<OptionNumber> SweepStop;
  std::optional<std::string> SweepUnit;
  std::optional<int> SweepSteps;
  // The analyzer's plot settings; a frequency box not given follows the sweep, in the plot unit.
  PlotView View = PlotView::Main;
  std::optional<std::string> PlotFormat;      // the main plot's, as SelectPlotFormat takes it
  std::optional<std::array<bool, 4>> Traces;  // indexed by SParameter
  std::optional<OptionNumber> PlotStart;
  std::optional<OptionNumber> PlotStop;
  std::optional<std::string> PlotUnit;
  std::optional<std::string> MinYText;
  std::optional<std::string> MaxYText;
  std::optional<std::string> GridXText;
  std::optional<std::string> GridYText;
  std::optional<std::string> PlotTitle;  // the answer to Change Plot Title's prompt

  PartsOptions Parts;
  OptimizeOptions Optimize;

  // Why a handler refused its value, when it says more than the option's accepted forms.
  std::string ValueRefusal;
};

struct OptionsOrError {
  std::optional<BatchOptions> Options;
  std::string Error;  // set when Options is empty
};

// Reads "--name value" and "--name=value"; a value that starts with "--" needs the second
// form. The last of repeated options wins, but --goal and --lock add up. Refused: a value outside
// the option's forms, an option that the chosen response, transformation, outputs or plot view do
// not use, lists or tables that cannot fit the design's order and terminations, and two outputs to
// the same place.
OptionsOrError ParseBatchOptions(const std::vector<std::string>& arguments);

}  // namespace qelmor
