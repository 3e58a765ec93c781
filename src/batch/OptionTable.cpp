#include "batch/OptionTable.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "batch/MaskRun.h"
#include "batch/OptimizeRun.h"
#include "batch/OptionWords.h"
#include "batch/PartsRun.h"
#include "batch/StartingTexts.h"
#include "lumped/BandPass.h"
#include "microstrip/SubstrateEntries.h"
#include "model/AnalyzerSettings.h"
#include "model/CircuitDescription.h"
#include "model/DesignValues.h"
#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NetlistFormats.h"
#include "model/NumberText.h"
#include "model/PlainText.h"
#include "model/SweepData.h"
#include "parts/MonteCarlo.h"
#include "prototype/Chebyshev.h"
#include "tune/Goals.h"
#include "tune/TuneParameters.h"

namespace qelmor {
namespace {

bool AnyTransformation(const Transformation&) {
  return true;
}
bool ShowsLoadBox(const Transformation& t) {
  return LoadResistanceShown(t.Code);
}
bool AsksForCutoff(const Transformation& t) {
  return t.Entry == FrequencyEntry::CutoffPrompt;
}
bool HasBandEdges(const Transformation& t) {
  return t.Entry == FrequencyEntry::BandEdgePrompts || OpensDesignerWindow(t.Code);
}
bool OpensDesigner(const Transformation& t) {
  return OpensDesignerWindow(t.Code);
}
// The leading-element dialog never comes with a designer window; otherwise the terminations
// decide at the run.
bool MayOfferLeadingElement(const Transformation& t) {
  return !OpensDesignerWindow(t.Code) && t.OnDesignWindow;
}
// A design from a mask: low pass, high pass, band pass and band stop.
bool DesignsFromMask(const Transformation& t) {
  return t.Entry == FrequencyEntry::CutoffPrompt || t.Entry == FrequencyEntry::BandEdgePrompts;
}
bool IsTopC(const Transformation& t) {
  return t.Topology == kTopCBandPassTopology;
}
bool IsSir(const Transformation& t) {
  return t.Topology == kSirTopology;
}
// The coupled-line and stepped-impedance designs, which the microstrip realization etches.
bool RealizesAsMicrostrip(const Transformation& t) {
  return t.Topology == kCoupledLineTopology || t.Topology == kSirTopology;
}

// The Y axis boxes are the main plot's; the delay view's axis is automatic, the Smith chart has
// none.
bool HasYBoxes(PlotView view) {
  return view == PlotView::Main;
}
// The main plot and the delay view share the X axis of the plotting range.
bool HasFrequencyAxis(PlotView view) {
  return view != PlotView::SmithChart;
}

std::string Default(std::string_view text) {
  return " (default " + TrimBlanks(text) + ")";
}

std::string YDefaults(const std::string (&texts)[std::size(kPlotFormats)]) {
  std::string text;
  for (std::size_t i = 0; i < std::size(kPlotFormats); ++i) {
    if (kPlotFormats[i].View != PlotView::Main) continue;
    if (!text.empty()) text += ", ";
    text += texts[i] + " " + std::string(kPlotFormats[i].Word);
  }
  return " (default " + text + ")";
}

// The --plot-format help: the main plot's formats, then what each view shows.
std::string PlotFormatHelp(const std::string& startingFormat) {
  std::vector<std::string> formats;
  std::string views;
  std::string_view startingWord;
  for (const PlotFormatChoice& choice : kPlotFormats) {
    if (choice.View == PlotView::Main) {
      formats.emplace_back(choice.Word);
      if (choice.Format == startingFormat) startingWord = choice.Word;
    } else {
      views += "; " + std::string(choice.Word) + ": " + std::string(choice.Shows);
    }
  }
  return Alternatives(formats, "or") + ": the main plot's format" + views + Default(startingWord);
}

bool IsBandMask(const Transformation& t) {
  return t.Entry == FrequencyEntry::BandEdgePrompts;
}

// --order: a whole number, or auto for the smallest order that meets the mask.
OptionRule OrderRule(const StartingTexts& s) {
  OptionRule number =
      NumberOption("--order", "N|auto", NumberUnit::None,
                   "filter order, a whole number from 1 to " + PlainNumber(kMaxOrder) +
                       ", or auto: the smallest that meets the mask of a design from a mask" +
                       Default(s.Boxes.OrderText),
                   [](BatchOptions& o, const std::string& t) {
                     o.Boxes.OrderText = t;
                     o.OrderAuto = false;
                   });
  const auto readNumber = number.Apply;
  number.Apply = [readNumber](BatchOptions& o, const std::string& text) {
    if (text != kAutoOrderWord) return readNumber(o, text);
    o.OrderAuto = true;
    return true;
  };
  number.Accepted += ", or " + std::string(kAutoOrderWord);
  return number;
}

// Stores a --plot-format word: the view it draws, and the main plot's format for the main plot.
bool StorePlotFormat(BatchOptions& o, const std::string& word) {
  for (const PlotFormatChoice& choice : kPlotFormats) {
    if (choice.Word != word) continue;
    o.View = choice.View;
    o.PlotFormat.reset();
    if (choice.View == PlotView::Main) o.PlotFormat = std::string(choice.Format);
    return true;
  }
  return false;
}

// The highest frequency of a box, as --help names it.
std::string HighestFrequencyText() {
  return PlainNumber(kHighestFrequency / 1e9) + " GHz";
}

std::vector<OptionRule> GeneralRules() {
  std::vector<OptionRule> rules = {
      Headed("General:", Flag("--help", "this text", [](BatchOptions& o) { o.Help = true; })),
      Flag("--version", "the program's version", [](BatchOptions& o) { o.Version = true; }),
      Flag("--man", "this text as a manual page, in troff for man(1)",
           [](BatchOptions& o) { o.Man = true; }),
  };
  rules.front().Alias = "-h";
  return rules;
}

// The design window's buttons and boxes.
std::vector<OptionRule> DesignWindowRules(const StartingTexts& s) {
  return {
      Headed("The design window:",
             WordOption("--response", kResponses,
                        "prototype response" + Default(WordOf(kResponses, s.Design.ResponseType)),
                        [](BatchOptions& o, const std::string& c) { o.ResponseType = c; })),
      WordOption("--transform", kTransformationWords,
                 "transformation" +
                     Default(WordOf(kTransformationWords, s.Design.TransformationCode)) +
                     "; the options of each are listed below",
                 [](BatchOptions& o, const std::string& c) { o.TransformationCode = c; }),
      ForTransformations(
          AnyTransformation,
          NumberOption(
              "--rs", "OHMS", NumberUnit::Ohm,
              "source resistance or system impedance, above 0" + Default(s.Boxes.SourceText),
              [](BatchOptions& o, const std::string& t) { o.Boxes.SourceText = t; })),
      ForTransformations(
          ShowsLoadBox,
          NumberOption("--rl", "OHMS", NumberUnit::Ohm,
                       "load resistance, above 0" + Default(s.Boxes.LoadText),
                       [](BatchOptions& o, const std::string& t) { o.Boxes.LoadText = t; })),
      ForTransformations(AnyTransformation, OrderRule(s)),
      WordOption("--format", kFormats,
                 "netlist format" + Default(LowerCase(s.Design.NetlistFormat)) +
                     "; ngspice designs as pspice and writes the deck that ngspice -b runs, "
                     "every number in full",
                 [](BatchOptions& o, const std::string& c) {
                   o.NgspiceNetlist = c == kNgspiceWord;
                   o.NetlistFormat = o.NgspiceNetlist ? std::string(kPspiceFormat) : c;
                 }),
  };
}

// The answers of the run's prompts and dialogs.
std::vector<OptionRule> RunPromptRules(const StartingTexts& s) {
  const std::string highest = HighestFrequencyText();
  const std::string highestEdge = PlainNumber(kHighestBandEdge / 1e9) + " GHz";
  return {
      Headed("Prompts and dialogs of the run:",
             ForTransformations(
                 AsksForCutoff,
                 NumberOption("--cutoff", "FREQ", NumberUnit::Hertz,
                              "the cutoff prompt's answer in Hz, above 0" +
                                  Default(s.Design.LastFrequencyText),
                              [](BatchOptions& o, const std::string& t) { o.CutoffText = t; }))),
      ForTransformations(
          HasBandEdges,
          ScaledOption("--f1", "FREQ", NumberUnit::Hertz,
                       "lower band edge: bpf's prompt in Hz, above 0 and below " + highestEdge +
                           Default(s.BandPrompts.LowerText) +
                           "; designers' box in --unit, above 0 to " + highest +
                           Default(s.Designer.LowerText + ", sir " + s.Sir.Band.LowerText),
                       [](BatchOptions& o, OptionNumber n) { o.LowerEdge = n; })),
      ForTransformations(
          HasBandEdges,
          ScaledOption("--f2", "FREQ", NumberUnit::Hertz,
                       "upper band edge, above --f1: bpf's prompt in Hz, to " + highestEdge +
                           Default(s.BandPrompts.UpperText) + "; designers' box in --unit, to " +
                           highest +
                           Default(s.Designer.UpperText + ", sir " + s.Sir.Band.UpperText),
                       [](BatchOptions& o, OptionNumber n) { o.UpperEdge = n; })),
      InRun(Runs::Synthesis,
            ForTransformations(
                MayOfferLeadingElement,
                WordOption("--leading", kLeadingElements,
                           "the leading-element dialog's answer, shown when Rs equals RL" +
                               Default(kLeadingElements[0].first),
                           [](BatchOptions& o, const std::string& c) {
                             o.LeadingElement = c == "1" ? kSeriesLeading : kShuntLeading;
                           }))),
      Used(Use::PassLoss,
           NumberOption("--ripple", "DB", NumberUnit::Decibel,
                        "chebyshev: pass-band ripple, " + PlainNumber(kMinRipple) + " to " +
                            PlainNumber(kMaxRipple) + " dB, with --normalize 3db at most " +
                            FormatFourDecimals(MaxThreeDbRippleShown()) + " dB" +
                            Default(s.Ripple.RippleText) +
                            "; a design from a mask: A_max, the most loss in the pass band, "
                            "above 0 (default: chebyshev's and elliptic's as the ripple's, " +
                            PlainNumber(kDefaultPassEdgeLossDb) + " dB for the others)",
                        [](BatchOptions& o, const std::string& t) {
                          o.Ripple.RippleText = t;
                          o.PassLossText = t;
                        })),
      InRun(Runs::Synthesis,
            Used(Use::Chebyshev,
                 WordOption("--normalize", kNormalizations,
                            "chebyshev: 1 rad/s is the ripple band edge or the 3 dB point" +
                                Default(s.Ripple.RippleBandMode ? "ripple" : "3db"),
                            [](BatchOptions& o, const std::string& c) {
                              o.Ripple.RippleBandMode = c == "ripple";
                            }))),
  };
}

// A design from a mask: the stop band, its attenuation and the ladder form.
std::vector<OptionRule> MaskRules() {
  return {
      Headed("A design from a mask (pass band: --cutoff or --f1, --f2, and --ripple):",
             InRun(Runs::Mask,
                   ForTransformations(AsksForCutoff,
                                      NumberOption("--stop-edge", "FREQ", NumberUnit::Hertz,
                                                   "lpf: the stop-band edge in Hz, above --cutoff; "
                                                   "hpf: below it",
                                                   [](BatchOptions& o, const std::string& t) {
                                                     o.StopEdgeText = t;
                                                   })))),
      InRun(Runs::Mask,
            ForTransformations(
                IsBandMask,
                NumberOption("--stop-f1", "FREQ", NumberUnit::Hertz,
                             "the lower stop-band edge in Hz: bpf below --f1; bsf "
                             "above --f1 and below --stop-f2",
                             [](BatchOptions& o, const std::string& t) { o.StopLowerText = t; }))),
      InRun(Runs::Mask,
            ForTransformations(
                IsBandMask,
                NumberOption("--stop-f2", "FREQ", NumberUnit::Hertz,
                             "the upper stop-band edge in Hz: bpf above --f2; bsf "
                             "below --f2",
                             [](BatchOptions& o, const std::string& t) { o.StopUpperText = t; }))),
      InRun(Runs::Mask,
            ForTransformations(
                DesignsFromMask,
                NumberOption("--stop-attenuation", "DB", NumberUnit::Decibel,
                             "A_min, the least loss in the stop band, above the pass-band "
                             "attenuation; without a stop-band edge the elliptic and inverse "
                             "Chebyshev stop band's" +
                                 Default(PlainNumber(kDefaultStopLossDb) + " dB"),
                             [](BatchOptions& o, const std::string& t) { o.StopLossText = t; }))),
      InRun(Runs::Mask,
            ForTransformations(
                DesignsFromMask,
                WordOption("--ladder", kLadderForms,
                           "the ladder form: series (a series inductor next to the "
                           "source, the zeros in shunt resonators) or shunt (a shunt "
                           "capacitor first, the zeros in series tanks)" +
                               Default("shunt"),
                           [](BatchOptions& o, const std::string& c) { o.LadderFormWord = c; }))),
  };
}

std::vector<OptionRule> UserDefinedRules() {
  return {
      Headed("The user-defined window (--response user):",
             Used(Use::UserDefined,
                  MakeRule(
                      "--g", "G1,G2,...",
                      "the values g1 to gN typed into its entries, N of them, above 0 (default: "
                      "the Butterworth values it shows)",
                      [](BatchOptions& o, const std::string& list) {
                        auto numbers = ParseNumberList(list, NumberUnit::None);
                        if (!numbers) return false;
                        o.PrototypeTexts.emplace();
                        for (const OptionNumber& n : *numbers) o.PrototypeTexts->push_back(n.Typed);
                        return true;
                      },
                      "a list of numbers without a unit, as in 1.5963,1.0967,1.5963"))),
      Used(Use::UserDefined,
           WordOption("--table", TableWords(),
                      "a built-in table instead, for Rs = RL and N 2 to 10 (default: the entries)",
                      [](BatchOptions& o, const std::string& c) { o.TableName = c; })),
  };
}

std::vector<OptionRule> DesignerWindowRules(const StartingTexts& s) {
  return {
      Headed("The designer windows (topc, pcl, sir), with --f1 and --f2 as their band boxes:",
             ForTransformations(
                 OpensDesigner,
                 WordOption("--unit", kUnits,
                            "the unit of the band boxes" + Default(s.Designer.UnitText),
                            [](BatchOptions& o, const std::string& c) { o.BandUnit = c; }))),
      ForTransformations(IsTopC,
                         MakeRule(
                             "--ls", "L[,L...]",
                             "topc: one Ls for all, or one per box Ls1..Ls10, above 0, in "
                             "--ls-unit" +
                                 Default(s.TopC.InductorTexts[0]),
                             [](BatchOptions& o, const std::string& list) {
                               o.Inductors = ParseNumberList(list, NumberUnit::Henry);
                               return o.Inductors.has_value();
                             },
                             "values separated by commas, each " + NumberForms(NumberUnit::Henry))),
      ForTransformations(
          IsTopC, WordOption("--ls-unit", kInductanceWords,
                             "topc: the unit of the Ls boxes" +
                                 Default(WordOf(kInductanceWords, s.TopC.InductanceText)),
                             [](BatchOptions& o, const std::string& c) { o.InductanceText = c; })),
      ForTransformations(
          IsSir, NumberOption(
                     "--z1", "OHMS", NumberUnit::Ohm,
                     "sir: impedance of the resonator centre line, above 0" + Default(s.Sir.Z1Text),
                     [](BatchOptions& o, const std::string& t) { o.Z1Text = t; })),
      ForTransformations(
          IsSir,
          NumberOption("--z2", "OHMS", NumberUnit::Ohm,
                       "sir: impedance of the resonator ends, above 0" + Default(s.Sir.Z2Text),
                       [](BatchOptions& o, const std::string& t) { o.Z2Text = t; })),
  };
}

// The substrate option's default, from the entries the realization window starts with.
std::string SubstrateDefault() {
  const SubstrateEntries e;
  return "er=" + e.Permittivity + ",h=" + e.Height + "mm,t=" + e.Thickness +
         "um,tand=" + e.LossTangent + ",sigma=" + e.Conductivity;
}

std::vector<OptionRule> RealizationRules() {
  const char* const realized = "; with --layout or --realization microstrip";
  return {
      Headed("The microstrip realization (pcl, sir):",
             ForTransformations(
                 RealizesAsMicrostrip,
                 MakeRule("--substrate", "er=E,h=H,t=T,tand=D[,sigma=S]",
                          "the board the copper is etched on, keys in any order: h in mm and t "
                          "in um without a unit, sigma in S/m" +
                              Default(SubstrateDefault()) + realized,
                          [](BatchOptions& o, const std::string& text) {
                            const SubstrateReading reading = ReadSubstrateOption(text);
                            if (!reading.Board) {
                              o.ValueRefusal = reading.Message;
                              return false;
                            }
                            o.Board = *reading.Board;
                            return true;
                          }))),
      ForTransformations(RealizesAsMicrostrip,
                         Flag("--recentre",
                              std::string("scale every length until the copper's simulated pass "
                                          "band is centred on the design's f0") +
                                  realized,
                              [](BatchOptions& o) { o.Recentre = true; })),
      ForTransformations(
          RealizesAsMicrostrip,
          TextOption("--layout", "FILE",
                     "write the copper's layout in mm, the format by the extension: .dxf (DXF), "
                     ".svg (SVG to scale) or .kicad_mod (a KiCad footprint with pads 1 and 2 at "
                     "the feeds)",
                     [](BatchOptions& o, const std::string& t) { o.LayoutPath = t; })),
      ForTransformations(
          RealizesAsMicrostrip,
          WordOption("--realization", kRealizations,
                     "what --s2p and --csv write: the ideal lines' sweep or the copper's on "
                     "--substrate; with microstrip --plot draws both" +
                         Default("ideal"),
                     [](BatchOptions& o, const std::string& c) {
                       o.MicrostripSweep = c == "microstrip";
                     })),
  };
}

// A percentage of a fraction, as --help names a default tolerance: 0.05 gives "5 %".
std::string PercentDefault(double fraction) {
  return Default(PlainNumber(fraction * 100) + " %");
}

// A rule whose value a reader of PartsRun turns into the option's value.
template <typename Value>
OptionRule ReadRule(std::string_view name, std::string value, std::string help,
                    std::optional<Value> (*read)(const std::string&),
                    std::optional<Value> PartsOptions::*field, std::string accepted) {
  return MakeRule(
      name, std::move(value), std::move(help),
      [read, field](BatchOptions& o, const std::string& text) {
        const std::optional<Value> read_value = read(text);
        if (!read_value) return false;
        o.Parts.*field = read_value;
        return true;
      },
      std::move(accepted));
}

// The real parts of a lumped design: their Q, the standard series, and the Monte Carlo run.
std::vector<OptionRule> PartsRules() {
  const MonteCarloSettings settings;
  const PartTolerances& tolerances = settings.Tolerances;
  const std::string qForms = "a number from 0 up, 0 for lossless parts, as in 50 or 200";
  const std::string toleranceForms =
      "a percentage or a fraction from 0 to below 100 %, as in 5% or 0.05";
  const char* const withBoards = "with --monte-carlo: ";
  std::vector<std::string> percentWords;
  for (const double percent : settings.Percentiles) percentWords.push_back(PlainNumber(percent));
  const std::string percentiles = Alternatives(percentWords, "and");
  return {
      Headed("Real parts (lumped designs); the netlist and the sweep's files are then the real "
             "design's:",
             ReadRule("--q-l", "Q",
                      "the unloaded Q of every inductor, 0 or above (default 0: lossless); an "
                      "inductor L has the series resistance 2 pi f L / Q, f being --q-frequency",
                      &ReadPartQ, &PartsOptions::InductorQ, qForms)),
      ReadRule("--q-c", "Q",
               "the unloaded Q of every capacitor, 0 or above (default 0: lossless); a capacitor "
               "C has the parallel conductance 2 pi f C / Q",
               &ReadPartQ, &PartsOptions::CapacitorQ, qForms),
      MakeRule(
          "--q-frequency", "FREQ",
          "where the Qs hold, in Hz, above 0; the losses are the same at every frequency "
          "(default: the cutoff of a low or high pass, the centre sqrt(f1 f2) of a band)",
          [](BatchOptions& o, const std::string& text) {
            const std::optional<OptionNumber> number = ReadOptionNumber(text, NumberUnit::Hertz);
            const std::optional<double> hertz = number ? BaseValue(*number) : std::nullopt;
            if (!hertz || !UsablePositive(*hertz)) return false;
            o.Parts.QHertz = hertz;
            return true;
          },
          "a frequency above 0: " + NumberForms(NumberUnit::Hertz)),
      MakeRule(
          "--e-series", SeriesWords(),
          "round every inductance and capacitance to the nearest value of the IEC 60063 series, "
          "any case; standard error lists the parts that moved (default: the design's values)",
          [](BatchOptions& o, const std::string& name) {
            o.Parts.Series = SeriesOfName(name);
            return o.Parts.Series.has_value();
          }),
      MakeRule(
          "--monte-carlo", "N",
          "sweep N boards, 1 to " + PlainNumber(kMostBoards) +
              ", each part drawn within its tolerance, at the sweep's frequencies; a design "
              "from a mask gives the share of boards that meet it on standard error",
          [](BatchOptions& o, const std::string& text) {
            o.Parts.Boards = ReadBoards(text);
            return o.Parts.Boards.has_value();
          },
          "a whole number from 1 to " + PlainNumber(kMostBoards)),
      ReadRule("--tolerance-l", "T",
               std::string(withBoards) +
                   "the inductors' tolerance, as 5% or 0.05, 0 to below 100 %" +
                   PercentDefault(tolerances.Inductors),
               &ReadTolerance, &PartsOptions::InductorTolerance, toleranceForms),
      ReadRule("--tolerance-c", "T",
               std::string(withBoards) +
                   "the capacitors' tolerance, as 5% or 0.05, 0 to below 100 %" +
                   PercentDefault(tolerances.Capacitors),
               &ReadTolerance, &PartsOptions::CapacitorTolerance, toleranceForms),
      WordOption(
          "--distribution", kDistributionWords,
          std::string(withBoards) +
              "how the parts spread within their tolerance: uniform, or gaussian with the "
              "tolerance as three standard deviations" +
              Default(tolerances.Distribution == ToleranceDistribution::Uniform ? "uniform"
                                                                                : "gaussian"),
          [](BatchOptions& o, const std::string& code) {
            o.Parts.Distribution = code == "gaussian" ? ToleranceDistribution::Gaussian
                                                      : ToleranceDistribution::Uniform;
          }),
      ReadRule("--seed", "S",
               std::string(withBoards) +
                   "the seed of the draws, an unsigned 64-bit integer; the same seed gives the "
                   "same boards" +
                   Default(PlainNumber(static_cast<double>(settings.Seed))),
               &ReadSeed, &PartsOptions::Seed, "a whole number from 0 to 18446744073709551615"),
      TextOption("--yield-csv", "FILE|-",
                 std::string(withBoards) +
                     "the boards' envelope as CSV: at each frequency the minimum, the "
                     "percentiles " +
                     percentiles + " and the maximum of |S21| and |S11| in dB",
                 [](BatchOptions& o, const std::string& t) { o.Parts.YieldCsvPath = t; }),
  };
}

// The optimization of the design's values to goals.
std::vector<OptionRule> OptimizeRules() {
  const char* const withGoals = "with --goal: ";
  return {
      Headed("Optimization (the netlist and the sweep's files are then the optimized design's):",
             MakeRule(
                 "--goal", "GOAL",
                 "a goal the design is optimized to, repeatable: s21 or s11 (|S| in dB) or gd (the "
                 "group delay's largest less its smallest, in s), >= or <=, a level, @ and a range "
                 "LOW..HIGH in Hz, optionally *W for a weight above 0, as in s21>=-0.1dB@0..90MHz "
                 "or gd<=2ns@1GHz..1.1GHz. Every value not locked moves within " +
                     PlainNumber(kTuneLowFactor) + " to " + PlainNumber(kTuneHighFactor) +
                     " times the design's; standard error gives each goal's worst margin (positive "
                     "when met), and exit status 3 says a goal stayed unmet",
                 [](BatchOptions& o, const std::string& text) {
                   const GoalReading reading = ReadGoal(text);
                   if (!reading.Read) {
                     o.ValueRefusal = reading.Problem;
                     return false;
                   }
                   o.Optimize.Goals.push_back(*reading.Read);
                   return true;
                 })),
      MakeRule(
          "--lock", "NAME[,NAME...]",
          std::string(withGoals) +
              "keep these values as designed, by their netlist names in any case (L1, C2; "
              "TLIN3.Z, TLIN3.E, CLIN1.ZE, CLIN1.ZO, CLIN1.E for lines), repeatable",
          [](BatchOptions& o, const std::string& text) {
            const std::optional<std::vector<std::string>> names = ReadLockNames(text);
            if (!names) return false;
            o.Optimize.Locked.insert(o.Optimize.Locked.end(), names->begin(), names->end());
            return true;
          },
          "netlist names separated by commas, as in L1,C2"),
      Flag("--minmax",
           std::string(withGoals) +
               "minimize the largest weighted shortfall of the goals, and go on widening the "
               "margins once all are met (the default)",
           [](BatchOptions& o) { o.Optimize.MinMax = true; }),
      Flag("--weighted",
           std::string(withGoals) +
               "minimize the sum of the goals' weighted squared shortfalls instead",
           [](BatchOptions& o) { o.Optimize.Weighted = true; }),
      MakeRule("--optimize-series", SeriesWords(),
               std::string(withGoals) +
                   "keep every inductance and capacitance on this IEC 60063 series while "
                   "optimizing, any case (default: any value)",
               [](BatchOptions& o, const std::string& name) {
                 o.Optimize.Series = SeriesOfName(name);
                 return o.Optimize.Series.has_value();
               }),
  };
}

std::vector<OptionRule> OutputRules() {
  return {
      Headed("Outputs (each to its own place; - is standard output):",
             TextOption("--netlist", "FILE|-", "the netlist as SAVE CIRCUIT writes it (default -)",
                        [](BatchOptions& o, const std::string& t) { o.NetlistPath = t; })),
      TextOption("--s2p", "FILE|-",
                 "SIMULATE, Sweep and write the S-parameters as a Touchstone file",
                 [](BatchOptions& o, const std::string& t) { o.S2pPath = t; }),
      Used(Use::S2p, MakeRule(
                         "--s2p-reference", "OHMS",
                         "the S-parameters renormalized to this reference on both ports, above 0 "
                         "(default: the terminations)",
                         [](BatchOptions& o, const std::string& text) {
                           const std::optional<OptionNumber> number =
                               ReadOptionNumber(text, NumberUnit::Ohm);
                           const std::optional<double> ohms =
                               number ? BaseValue(*number) : std::nullopt;
                           if (!ohms || !UsablePositive(*ohms)) return false;
                           o.S2pReferenceOhms = ohms;
                           return true;
                         },
                         "a resistance above 0: " + NumberForms(NumberUnit::Ohm))),
      TextOption("--csv", "FILE|-",
                 "SIMULATE, Sweep and write the sweep as CSV: magnitude, dB and angle of each "
                 "S-parameter and the group delay of S21",
                 [](BatchOptions& o, const std::string& t) { o.CsvPath = t; }),
      TextOption(
          "--plot", "FILE.svg|-",
          "SIMULATE, Sweep and draw the analyzer's plot, or the view --plot-format names, as SVG",
          [](BatchOptions& o, const std::string& t) { o.PlotPath = t; }),
  };
}

std::vector<OptionRule> SweepRules(const StartingTexts& s) {
  const std::string highest = HighestFrequencyText();
  return {
      Headed("The analyzer's sweep (with --s2p, --csv or --plot):",
             Used(Use::Sweep,
                  ScaledOption("--sweep-start", "FREQ", NumberUnit::Hertz,
                               "sweep start in --sweep-unit, above 0 to " + highest +
                                   " (default: the design's)",
                               [](BatchOptions& o, OptionNumber n) { o.SweepStart = n; }))),
      Used(Use::Sweep,
           ScaledOption("--sweep-stop", "FREQ", NumberUnit::Hertz,
                        "sweep stop, above the start, to " + highest + " (default: the design's)",
                        [](BatchOptions& o, OptionNumber n) { o.SweepStop = n; })),
      Used(Use::Sweep,
           WordOption("--sweep-unit", kUnits, "the unit of the sweep boxes (default: the design's)",
                      [](BatchOptions& o, const std::string& c) { o.SweepUnit = c; })),
      Used(Use::Sweep, WordOption("--points", kPointsWords, "sweep points" + Default(s.Points),
                                  [](BatchOptions& o, const std::string& points) {
                                    for (const SweepPointsOption& option : kSweepPointsOptions) {
                                      if (option.Points == points) o.SweepSteps = option.Steps;
                                    }
                                  })),
  };
}

std::vector<OptionRule> PlotRules(const StartingTexts& s) {
  const std::string highest = HighestFrequencyText();
  return {
      Headed("The analyzer's plot (with --plot):",
             Used(Use::Plot, MakeRule("--plot-format", Words(kPlotFormatWords),
                                      PlotFormatHelp(s.PlotFormat), StorePlotFormat))),
      Used(Use::Plot,
           MakeRule("--traces", "s11,s21,s12,s22", "the plotted traces (default s11,s21)",
                    [](BatchOptions& o, const std::string& list) {
                      o.Traces = ParseTraces(list);
                      return o.Traces.has_value();
                    })),
      ForViews(
          HasFrequencyAxis,
          ScaledOption("--plot-start", "FREQ", NumberUnit::Hertz,
                       "X axis start in --plot-unit, 0 to " + highest + " (default: the sweep's)",
                       [](BatchOptions& o, OptionNumber n) { o.PlotStart = n; })),
      ForViews(
          HasFrequencyAxis,
          ScaledOption("--plot-stop", "FREQ", NumberUnit::Hertz,
                       "X axis stop, above the start, to " + highest + " (default: the sweep's)",
                       [](BatchOptions& o, OptionNumber n) { o.PlotStop = n; })),
      Used(Use::Plot,
           WordOption(
               "--plot-unit", kUnits,
               "the unit of the X axis boxes and the Smith chart's markers (default: the sweep's)",
               [](BatchOptions& o, const std::string& c) { o.PlotUnit = c; })),
      ForViews(HasYBoxes,
               NumberOption("--y-min", "Y", NumberUnit::None,
                            "Y axis minimum in the plot format's unit" + YDefaults(s.MinY),
                            [](BatchOptions& o, const std::string& t) { o.MinYText = t; })),
      ForViews(HasYBoxes,
               NumberOption("--y-max", "Y", NumberUnit::None,
                            "Y axis maximum, above --y-min" + YDefaults(s.MaxY),
                            [](BatchOptions& o, const std::string& t) { o.MaxYText = t; })),
      ForViews(HasFrequencyAxis,
               NumberOption("--grid-x", "N", NumberUnit::None,
                            "grid lines across the X axis, 0 to " + PlainNumber(kMostGridLines) +
                                Default(s.Analyzer.GridLineX),
                            [](BatchOptions& o, const std::string& t) { o.GridXText = t; })),
      ForViews(HasYBoxes,
               NumberOption("--grid-y", "N", NumberUnit::None,
                            "grid lines across the Y axis, 0 to " + PlainNumber(kMostGridLines) +
                                Default(s.Analyzer.GridLineY),
                            [](BatchOptions& o, const std::string& t) { o.GridYText = t; })),
      Used(Use::Plot,
           FreeTextOption("--title", "TEXT",
                          "UTF-8 text, the answer to Change Plot Title's prompt (default: the "
                          "program's title)",
                          [](BatchOptions& o, const std::string& t) { o.PlotTitle = t; })),
  };
}

std::vector<OptionRule> MakeRules() {
  const StartingTexts& s = Starting();
  std::vector<OptionRule> rules;
  for (std::vector<OptionRule> section :
       {GeneralRules(), DesignWindowRules(s), RunPromptRules(s), UserDefinedRules(), MaskRules(),
        DesignerWindowRules(s), RealizationRules(), PartsRules(), OptimizeRules(), OutputRules(),
        SweepRules(s), PlotRules(s)}) {
    std::move(section.begin(), section.end(), std::back_inserter(rules));
  }
  return rules;
}

}  // namespace

const std::vector<OptionRule>& Rules() {
  static const std::vector<OptionRule> rules = MakeRules();
  return rules;
}

const OptionRule* FindRule(std::string_view name) {
  for (const OptionRule& rule : Rules()) {
    if (rule.Name == name || (!rule.Alias.empty() && rule.Alias == name)) return &rule;
  }
  return nullptr;
}

std::string OptionsOf(const Transformation& transformation) {
  std::vector<std::string> names;
  for (const OptionRule& rule : Rules()) {
    if (rule.Where == Use::Design && rule.Takes(transformation)) names.emplace_back(rule.Name);
  }
  return Alternatives(names, "and");
}

}  // namespace qelmor
