#include "batch/BatchOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "analyzer/AnalyzerForm.h"
#include "distributed/SirDesigner.h"
#include "lumped/BandPass.h"
#include "lumped/TopCDesigner.h"
#include "model/AnalyzerSettings.h"
#include "model/DesignValues.h"
#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NumberText.h"
#include "model/PlainText.h"
#include "model/SweepData.h"
#include "model/Transformations.h"
#include "model/Utf8Text.h"
#include "model/Version.h"
#include "model/Workspace.h"
#include "platform/OutputFile.h"
#include "prototype/Chebyshev.h"
#include "prototype/ElementTables.h"
#include "prototype/UserDefinedPrototype.h"

namespace qelmor {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kHelpColumn = 34;
constexpr std::size_t kHelpWidth = 100;

using WordPair = std::pair<std::string_view, std::string_view>;
using WordTable = std::span<const WordPair>;

constexpr WordPair kResponses[] = {
    {"butterworth", "Butterworth"}, {"chebyshev", "Chebyshev"}, {"user", "User Defined"}};
// The --transform words and codes of the design window's transformations.
constexpr auto kTransformationWords = [] {
  std::array<WordPair, kTransformations.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kTransformations[i].BatchWord, kTransformations[i].Code};
  }
  return words;
}();
// "ngspice" designs as "PSPICE" and writes the ngspice deck of the design.
constexpr std::string_view kNgspiceWord = "ngspice";
constexpr WordPair kFormats[] = {{"mmicad", "MMICAD"},
                                 {"touchstone", "TOUCHSTONE"},
                                 {"pspice", "PSPICE"},
                                 {kNgspiceWord, kNgspiceWord}};
constexpr WordPair kLeadingElements[] = {{"series", "1"}, {"shunt", "2"}};
constexpr WordPair kNormalizations[] = {{"ripple", "ripple"}, {"3db", "3db"}};
constexpr WordPair kUnits[] = {{"HZ", "HZ"}, {"KHZ", "KHZ"}, {"MHZ", "MHZ"}, {"GHZ", "GHZ"}};
// The --points words: the analyzer's point options.
constexpr auto kPointsWords = [] {
  std::array<WordPair, kSweepPointsOptions.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kSweepPointsOptions[i].Points, kSweepPointsOptions[i].Points};
  }
  return words;
}();
// The --table words and the list names of the built-in element tables.
WordTable TableWords() {
  static const auto words = [] {
    std::array<WordPair, kElementTables.size()> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      pairs[i] = {kElementTables[i].BatchWord, kElementTables[i].Name};
    }
    return pairs;
  }();
  return words;
}
// The --ls-unit words and the InductanceCombo entries they choose.
constexpr auto kInductanceWords = [] {
  std::array<WordPair, kInductanceChoices.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kInductanceChoices[i].substr(kInductanceChoices[i].rfind(' ') + 1),
                kInductanceChoices[i]};
  }
  return words;
}();
// The --plot-format words: the main plot's formats, each as SelectPlotFormat takes it, then the
// other views, each with what it shows for --help.
struct PlotFormatChoice {
  std::string_view Word;
  PlotView View;
  std::string_view Format;  // the main plot's format; empty for a view
  std::string_view Shows;   // what a view shows, for --help
};
constexpr PlotFormatChoice kPlotFormats[] = {
    {"mag", PlotView::Main, "MAG", ""},
    {"db", PlotView::Main, "dB", ""},
    {"ang", PlotView::Main, "ANG", ""},
    {"delay", PlotView::GroupDelay, "", "the group delay of S21, and of S12 when ticked"},
    {"smith", PlotView::SmithChart, "", "the Smith chart of S11 and S22, those ticked"}};
constexpr auto kPlotFormatWords = [] {
  std::array<WordPair, std::size(kPlotFormats)> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kPlotFormats[i].Word, kPlotFormats[i].Word};
  }
  return words;
}();
constexpr std::string_view kTraceWords[4] = {"s11", "s21", "s12", "s22"};

std::string Words(WordTable table) {
  std::string words;
  for (const auto& [word, code] : table) {
    if (!words.empty()) words += "|";
    words += word;
  }
  return words;
}

// The code of a listed word, or nothing.
std::optional<std::string> Lookup(WordTable table, std::string_view word) {
  for (const auto& [listed, code] : table) {
    if (listed == word) return std::string(code);
  }
  return std::nullopt;
}

// The word of a listed code.
std::string WordOf(WordTable table, std::string_view code) {
  for (const auto& [word, listed] : table) {
    if (listed == code) return std::string(word);
  }
  return std::string(code);
}

// "a", "a or b", "a, b or c".
std::string Alternatives(const std::vector<std::string>& words, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " " + std::string(last) + " " : ", ";
    text += words[i];
  }
  return text;
}

// "s11,s21" ticks S11 and S21 and unticks the others; an empty list unticks all.
std::optional<std::array<bool, 4>> ParseTraces(std::string_view list) {
  std::array<bool, 4> traces{false, false, false, false};
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view word = list.substr(0, comma);
    bool known = false;
    for (int trace = S11; trace <= S22; ++trace) {
      if (word == kTraceWords[trace]) traces[trace] = known = true;
    }
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
    if (list.empty()) return std::nullopt;
  }
  return traces;
}

// "a,b,c" as the numbers of its texts; an empty or refused text in the list refuses it.
std::optional<std::vector<OptionNumber>> ParseNumberList(std::string_view list, NumberUnit unit) {
  std::vector<OptionNumber> numbers;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view text = list.substr(0, comma);
    std::optional<OptionNumber> number = ReadOptionNumber(text, unit);
    if (text.empty() || !number) return std::nullopt;
    numbers.push_back(std::move(*number));
    if (comma == std::string_view::npos) return numbers;
    list.remove_prefix(comma + 1);
  }
}

// Which runs use an option.
enum class Use {
  Always,
  Design,       // the transformations Takes accepts
  Chebyshev,    // --response chebyshev
  UserDefined,  // --response user
  Sweep,        // --s2p, --csv or --plot
  Plot,         // --plot; Draws narrows it to some of the views
  S2p,          // --s2p
};

// One option: its name, the word list or value name shown by --help, what its value does and
// which runs use it. A handler returns false when the value is not acceptable.
struct OptionRule {
  std::string_view Name;
  std::string Value;  // empty for a flag
  std::string Help;
  std::function<bool(BatchOptions&, const std::string&)> Apply;
  std::string Accepted;  // what the refusal of a value names; Value when empty
  Use Where = Use::Always;
  bool (*Takes)(const Transformation&) = nullptr;
  bool (*Draws)(PlotView) = nullptr;  // every view when null
  std::string_view Alias;             // a short name
  std::string_view Section;           // the heading --help shows before the option
  bool FreeText = false;              // a value the user words: it must be UTF-8 text
};

OptionRule MakeRule(std::string_view name, std::string value, std::string help,
                    std::function<bool(BatchOptions&, const std::string&)> apply,
                    std::string accepted = "") {
  OptionRule rule;
  rule.Name = name;
  rule.Value = std::move(value);
  rule.Help = std::move(help);
  rule.Apply = std::move(apply);
  rule.Accepted = std::move(accepted);
  return rule;
}

OptionRule Flag(std::string_view name, std::string help, std::function<void(BatchOptions&)> store) {
  return MakeRule(name, "", std::move(help), [store](BatchOptions& o, const std::string&) {
    store(o);
    return true;
  });
}

// An option whose value must be one of the table's words.
OptionRule WordOption(std::string_view name, WordTable table, std::string help,
                      std::function<void(BatchOptions&, const std::string&)> store) {
  return MakeRule(name, Words(table), std::move(help),
                  [table, store](BatchOptions& o, const std::string& value) {
                    auto code = Lookup(table, value);
                    if (!code) return false;
                    store(o, *code);
                    return true;
                  });
}

// An option whose value is typed text, as into a box or a prompt.
OptionRule TextOption(std::string_view name, std::string value, std::string help,
                      std::function<void(BatchOptions&, const std::string&)> store) {
  return MakeRule(name, std::move(value), std::move(help),
                  [store](BatchOptions& o, const std::string& text) {
                    store(o, text);
                    return true;
                  });
}

// A text option whose value the user words, as a title: any UTF-8 text.
OptionRule FreeTextOption(std::string_view name, std::string value, std::string help,
                          std::function<void(BatchOptions&, const std::string&)> store) {
  OptionRule rule = TextOption(name, std::move(value), std::move(help), std::move(store));
  rule.FreeText = true;
  return rule;
}

// Which byte of a free text's value breaks UTF-8, counted from 1, and the byte in hex.
std::string NotUtf8Text(const std::string& name, const std::string& value, std::size_t at) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(value[at]);
  return "option " + name + " takes UTF-8 text; byte " + PlainNumber(static_cast<double>(at + 1)) +
         " of its value (0x" + kHex[byte / 16] + kHex[byte % 16] + ") starts no valid character";
}

// An option whose number goes to a box or prompt in the unit's base unit (hertz, ohm) or in
// no unit, as the box text BoxText gives.
OptionRule NumberOption(std::string_view name, std::string value, NumberUnit unit, std::string help,
                        std::function<void(BatchOptions&, const std::string&)> store) {
  return MakeRule(
      name, std::move(value), std::move(help),
      [unit, store](BatchOptions& o, const std::string& text) {
        const std::optional<OptionNumber> number = ReadOptionNumber(text, unit);
        if (!number) return false;
        store(o, BoxText(*number, 0));
        return true;
      },
      NumberForms(unit));
}

// An option whose number goes to a box whose unit the run decides.
OptionRule ScaledOption(std::string_view name, std::string value, NumberUnit unit, std::string help,
                        std::function<void(BatchOptions&, OptionNumber)> store) {
  return MakeRule(
      name, std::move(value), std::move(help),
      [unit, store](BatchOptions& o, const std::string& text) {
        std::optional<OptionNumber> number = ReadOptionNumber(text, unit);
        if (!number) return false;
        store(o, std::move(*number));
        return true;
      },
      NumberForms(unit));
}

OptionRule Used(Use where, OptionRule rule) {
  rule.Where = where;
  return rule;
}

// An option of the design that only the transformations `takes` accepts use.
OptionRule ForTransformations(bool (*takes)(const Transformation&), OptionRule rule) {
  rule.Where = Use::Design;
  rule.Takes = takes;
  return rule;
}

// The --plot-format words whose pictures `draws` accepts, or refuses, as "mag, db or ang".
std::string PlotFormatsWhere(bool (*draws)(PlotView), bool accepted) {
  std::vector<std::string> words;
  for (const PlotFormatChoice& choice : kPlotFormats) {
    if (draws(choice.View) == accepted) words.emplace_back(choice.Word);
  }
  return Alternatives(words, "or");
}

// An option of the plot that only the views `draws` accepts use; --help names the others.
OptionRule ForViews(bool (*draws)(PlotView), OptionRule rule) {
  rule.Where = Use::Plot;
  rule.Draws = draws;
  rule.Help += "; not for " + PlotFormatsWhere(draws, false);
  return rule;
}

OptionRule Headed(std::string_view section, OptionRule rule) {
  rule.Section = section;
  return rule;
}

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
  return !OpensDesignerWindow(t.Code);
}
bool IsTopC(const Transformation& t) {
  return t.Topology == kTopCBandPassTopology;
}
bool IsSir(const Transformation& t) {
  return t.Topology == kSirTopology;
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

// The texts the windows and prompts start with, for --help.
struct StartingTexts {
  DesignState Design;
  DesignBoxes Boxes;
  RippleAnswer Ripple;
  BandEdgeAnswers BandPrompts;
  BandEdgeBoxes Designer;
  SirEntries Sir;
  TopCEntries TopC;
  AnalyzerForm Analyzer;
  std::string Points;
  std::string PlotFormat;  // the main plot's, as SelectPlotFormat takes it
  // The Y axis boxes of each of the main plot's formats, in the order of kPlotFormats.
  std::string MinY[std::size(kPlotFormats)], MaxY[std::size(kPlotFormats)];
};

const StartingTexts& Starting() {
  static const StartingTexts texts = [] {
    StartingTexts t;
    Workspace workspace = MakeStartupWorkspace();
    t.Design = workspace.Design;
    t.Analyzer = LoadAnalyzerDefaults(workspace);
    t.PlotFormat = workspace.Analyzer.PlotFormat;
    for (const SweepPointsOption& option : kSweepPointsOptions) {
      if (option.Steps == workspace.Sweep.SweepSteps) t.Points = option.Points;
    }
    for (std::size_t i = 0; i < std::size(kPlotFormats); ++i) {
      if (kPlotFormats[i].View != PlotView::Main) continue;
      AnalyzerForm form = t.Analyzer;
      SelectPlotFormat(workspace, form, std::string(kPlotFormats[i].Format));
      t.MinY[i] = form.MinYtxt;
      t.MaxY[i] = form.MaxYtxt;
    }
    return t;
  }();
  return texts;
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

std::vector<OptionRule> MakeRules() {
  const StartingTexts& s = Starting();
  const std::string highest = PlainNumber(kHighestFrequency / 1e9) + " GHz";
  const std::string highestEdge = PlainNumber(kHighestBandEdge / 1e9) + " GHz";
  std::vector<OptionRule> rules = {
      Headed("General:", Flag("--help", "this text", [](BatchOptions& o) { o.Help = true; })),
      Flag("--version", "the program's version", [](BatchOptions& o) { o.Version = true; }),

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
      ForTransformations(
          AnyTransformation,
          NumberOption("--order", "N", NumberUnit::None,
                       "filter order, a whole number from 1 to " + PlainNumber(kMaxOrder) +
                           Default(s.Boxes.OrderText),
                       [](BatchOptions& o, const std::string& t) { o.Boxes.OrderText = t; })),
      WordOption("--format", kFormats,
                 "netlist format" + Default(LowerCase(s.Design.NetlistFormat)) +
                     "; ngspice designs as pspice and writes the deck that ngspice -b runs, "
                     "every number in full",
                 [](BatchOptions& o, const std::string& c) {
                   o.NgspiceNetlist = c == kNgspiceWord;
                   o.NetlistFormat = o.NgspiceNetlist ? "PSPICE" : c;
                 }),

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
      ForTransformations(MayOfferLeadingElement,
                         WordOption("--leading", kLeadingElements,
                                    "the leading-element dialog's answer, shown when Rs equals RL" +
                                        Default(kLeadingElements[0].first),
                                    [](BatchOptions& o, const std::string& c) {
                                      o.LeadingElement = c == "1" ? 1 : 2;
                                    })),
      Used(Use::Chebyshev,
           NumberOption("--ripple", "DB", NumberUnit::Decibel,
                        "chebyshev: pass-band ripple, " + PlainNumber(kMinRipple) + " to " +
                            PlainNumber(kMaxRipple) + " dB, with --normalize 3db at most " +
                            FormatFourDecimals(MaxThreeDbRippleShown()) + " dB" +
                            Default(s.Ripple.RippleText),
                        [](BatchOptions& o, const std::string& t) { o.Ripple.RippleText = t; })),
      Used(Use::Chebyshev,
           WordOption("--normalize", kNormalizations,
                      "chebyshev: 1 rad/s is the ripple band edge or the 3 dB point" +
                          Default(s.Ripple.RippleBandMode ? "ripple" : "3db"),
                      [](BatchOptions& o, const std::string& c) {
                        o.Ripple.RippleBandMode = c == "ripple";
                      })),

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
  rules.front().Alias = "-h";
  return rules;
}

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

// The design options a transformation takes, as "--rs, --rl and --order".
std::string OptionsOf(const Transformation& transformation) {
  std::vector<std::string> names;
  for (const OptionRule& rule : Rules()) {
    if (rule.Where == Use::Design && rule.Takes(transformation)) names.emplace_back(rule.Name);
  }
  return Alternatives(names, "and");
}

// The transformations that take a design option, as "--transform bpf, topc, pcl or sir".
std::string TransformationsOf(const OptionRule& rule) {
  std::vector<std::string> words;
  for (const Transformation& t : kTransformations) {
    if (rule.Takes(t)) words.emplace_back(t.BatchWord);
  }
  return "--transform " + Alternatives(words, "or");
}

struct ChosenRun {
  const Transformation* Transform;
  std::string ResponseType;
  bool Sweeps;
  bool Plots;
  PlotView View;
  std::string_view PlotWord;  // the --plot-format word of View
  bool WritesS2p;
};

// The --plot-format word of what the options draw.
std::string_view PlotFormatWord(const BatchOptions& o) {
  const std::string format = o.PlotFormat.value_or(Starting().PlotFormat);
  for (const PlotFormatChoice& choice : kPlotFormats) {
    if (choice.View == o.View && (o.View != PlotView::Main || choice.Format == format)) {
      return choice.Word;
    }
  }
  return "";
}

// Why the run does not use a given option; empty when it does.
std::string Misfit(const OptionRule& rule, const ChosenRun& run) {
  const std::string name(rule.Name);
  switch (rule.Where) {
    case Use::Always:
      return "";
    case Use::Design:
      if (rule.Takes(*run.Transform)) return "";
      return name + " is for " + TransformationsOf(rule) + ", not " +
             std::string(run.Transform->BatchWord) + "; " + std::string(run.Transform->BatchWord) +
             " takes " + OptionsOf(*run.Transform);
    case Use::Chebyshev:
    case Use::UserDefined: {
      const std::string needed = rule.Where == Use::Chebyshev ? "Chebyshev" : "User Defined";
      if (run.ResponseType == needed) return "";
      return name + " is for --response " + WordOf(kResponses, needed) + ", not " +
             WordOf(kResponses, run.ResponseType);
    }
    case Use::Sweep:
      return run.Sweeps ? "" : name + " needs --s2p, --csv or --plot, which sweep the design";
    case Use::Plot:
      if (!run.Plots) return name + " needs --plot, which draws the analyzer's plot";
      if (rule.Draws == nullptr || rule.Draws(run.View)) return "";
      return name + " is for --plot-format " + PlotFormatsWhere(rule.Draws, true) + ", not " +
             std::string(run.PlotWord);
    case Use::S2p:
      return run.WritesS2p ? "" : name + " needs --s2p, which writes the S-parameters";
  }
  return "";
}

// The order box as the run reads it, made whole.
int OrderOfBoxes(const DesignBoxes& boxes) {
  return static_cast<int>(std::lround(LeadingNumber(boxes.OrderText)));
}

// Lists or tables that cannot fit the design; the empty text when there are none.
std::string ListsThatDoNotFit(const BatchOptions& o, const Transformation& transformation) {
  const int order = OrderOfBoxes(o.Boxes);
  if (o.PrototypeTexts && o.TableName) return "--g and --table exclude each other";
  if (o.PrototypeTexts && static_cast<int>(o.PrototypeTexts->size()) != order) {
    return "--g gives " + PlainNumber(static_cast<double>(o.PrototypeTexts->size())) +
           " values for order " + PlainNumber(order) + "; it needs exactly one per element";
  }
  if (o.TableName) {
    const double rs = LeadingNumber(o.Boxes.SourceText);
    const double rl =
        LoadResistanceShown(transformation.Code) ? LeadingNumber(o.Boxes.LoadText) : rs;
    if (rs != rl) return "--table needs equal terminations (--rs equal to --rl)";
    if (!TableHoldsOrder(order)) return "--table holds orders 2 to 10 only";
  }
  if (o.Inductors && o.Inductors->size() > 1) {
    const int boxes = std::min(order, kTopCInductorBoxes);
    if (static_cast<int>(o.Inductors->size()) != boxes) {
      return "--ls with several values needs one per resonator box (" + PlainNumber(boxes) +
             " for order " + PlainNumber(order) + ")";
    }
  }
  return "";
}

// The place a path names, however it is written; "-" is standard output, and so is each of its
// names. A link names the place it leads to, even one that does not exist yet.
std::filesystem::path Target(const std::string& path) {
  if (path == "-") return path;
  std::error_code error;
  std::filesystem::path target = std::filesystem::absolute(path, error);
  if (error) return std::filesystem::path(path).lexically_normal();
  // Past the system's own limit of links in a row, the place cannot be reached anyway.
  for (int links = 0; links < 40; ++links) {
    if (NamesStandardOutput(target.string())) return "-";
    if (!std::filesystem::is_symlink(target, error)) break;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(target, error);
  return error ? target.lexically_normal() : canonical;
}

// Outputs that cannot be written as asked; the empty text when there are none.
std::string OutputsThatDoNotFit(const BatchOptions& o) {
  if (o.PlotPath && Target(*o.PlotPath) != "-" &&
      LowerCase(std::filesystem::path(*o.PlotPath).extension().string()) != ".svg") {
    return "--plot writes SVG: its file name must end in .svg (or be - for standard output)";
  }
  std::vector<std::pair<std::string, std::string>> outputs = {{"--netlist", o.NetlistPath}};
  if (o.S2pPath) outputs.emplace_back("--s2p", *o.S2pPath);
  if (o.CsvPath) outputs.emplace_back("--csv", *o.CsvPath);
  if (o.PlotPath) outputs.emplace_back("--plot", *o.PlotPath);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (Target(outputs[i].second) != Target(outputs[j].second)) continue;
      const std::string place =
          Target(outputs[i].second) == "-" ? "standard output" : "\"" + outputs[j].second + "\"";
      return outputs[i].first + " and " + outputs[j].first + " both write to " + place +
             "; give each output its own place";
    }
  }
  return "";
}

}  // namespace

OptionsOrError ParseBatchOptions(const std::vector<std::string>& arguments) {
  BatchOptions options;
  std::vector<const OptionRule*> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionRule* rule = FindRule(name);
    if (rule == nullptr) return {std::nullopt, "unknown option \"" + argument + "\""};
    std::string value;
    if (rule->Value.empty()) {
      if (equals != std::string::npos) {
        return {std::nullopt, "option " + name + " takes no value"};
      }
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
      value = arguments[++i];
    } else {
      return {std::nullopt, "option " + name + " needs a value (" + rule->Value + ")"};
    }
    if (rule->FreeText) {
      if (const auto bad = FirstInvalidUtf8(value)) {
        return {std::nullopt, NotUtf8Text(name, value, *bad)};
      }
    }
    if (!rule->Apply(options, value)) {
      const std::string& accepted = rule->Accepted.empty() ? rule->Value : rule->Accepted;
      return {std::nullopt,
              "bad value \"" + value + "\" for option " + name + " (" + accepted + ")"};
    }
    if (std::find(given.begin(), given.end(), rule) == given.end()) given.push_back(rule);
  }
  if (options.Help || options.Version) return {options, ""};

  const Transformation* transformation =
      FindTransformation(options.TransformationCode.value_or(DesignState{}.TransformationCode));
  if (transformation == nullptr) return {std::nullopt, "no such transformation"};
  const ChosenRun run{transformation,
                      options.ResponseType.value_or(DesignState{}.ResponseType),
                      SweepsTheDesign(options),
                      options.PlotPath.has_value(),
                      options.View,
                      PlotFormatWord(options),
                      options.S2pPath.has_value()};
  for (const OptionRule* rule : given) {
    if (std::string misfit = Misfit(*rule, run); !misfit.empty()) return {std::nullopt, misfit};
  }
  if (std::string misfit = ListsThatDoNotFit(options, *transformation); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  if (std::string misfit = OutputsThatDoNotFit(options); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  return {options, ""};
}

bool SweepsTheDesign(const BatchOptions& options) {
  return options.S2pPath || options.CsvPath || options.PlotPath;
}

std::string UsageErrorText(const std::string& problem) {
  return "qelmor-batch: " + problem + kLineEnd + "Try qelmor-batch --help for the options." +
         kLineEnd;
}

std::string BatchVersionText() {
  return "qelmor-batch " + std::string(kVersion) + kLineEnd;
}

namespace {

// One option of --help: its names and value, then its help text from kHelpColumn on, the words
// wrapped within kHelpWidth columns.
std::string OptionHelp(const OptionRule& rule) {
  std::string text = "  ";
  if (!rule.Alias.empty()) text += std::string(rule.Alias) + ", ";
  text += std::string(rule.Name);
  if (!rule.Value.empty()) text += " " + rule.Value;
  std::size_t column = text.size();
  const auto newLine = [&] {
    text += kLineEnd + std::string(kHelpColumn, ' ');
    column = kHelpColumn;
  };
  if (column < kHelpColumn) {
    text.resize(kHelpColumn, ' ');
    column = kHelpColumn;
  } else {
    newLine();
  }
  std::string_view help = rule.Help;
  for (bool first = true; !help.empty(); first = false) {
    const std::size_t end = help.find(' ');
    const std::string_view word = help.substr(0, end);
    if (!first && column + 1 + word.size() > kHelpWidth) {
      newLine();
    } else if (!first) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
  }
  return text + kLineEnd;
}

constexpr const char* kHelpIntroduction =
    "Usage: qelmor-batch [OPTION...]\r\n"
    "Runs one filter design the way the design window would, every answer a prompt, dialog or\r\n"
    "window would get given as an option, and writes what the user would save. Options are\r\n"
    "\"--name value\" or \"--name=value\" (a value starting with \"--\" needs the second form);\r\n"
    "the last of repeated options wins. An option that the chosen response, transformation,\r\n"
    "outputs or plot format do not use is refused. A prompt, dialog or box without its option\r\n"
    "gets what the window proposes: the defaults below.\r\n"
    "\r\n"
    "Numbers: a number (5, 0.5, -40, 2E9), optionally followed by an SI prefix and the\r\n"
    "option's unit word, nothing else. The prefixes are T, G, M or meg (any case), k or K, m,\r\n"
    "u, n, p and f: M is mega and m milli. FREQ is in Hz (1GHz, 1G, 100meg, 2.5kHz), OHMS in\r\n"
    "ohm (50ohm, 1k, 2.2kohm) and L in H (2.2nH, 1u); DB takes dB without a prefix (0.5dB);\r\n"
    "N, Y and G take a plain number. A plain number goes into its box or prompt as typed, in\r\n"
    "the box's own unit; one with a prefix or unit word is converted into the box's unit\r\n"
    "(--f1 1330MHz puts 1.33 into a GHZ band box). An empty value is an empty box, or Cancel\r\n"
    "at a prompt. The boxes and prompts check the values as they do in the windows.\r\n";

constexpr const char* kHelpExamples =
    "Examples:\r\n"
    "  A Chebyshev low pass, 0.5 dB ripple, 1 GHz cutoff, with S-parameters and a plot:\r\n"
    "    qelmor-batch --response chebyshev --ripple 0.5dB --order 5 --cutoff 1GHz \\\r\n"
    "      --netlist lowpass.ckt --s2p lowpass.s2p --plot lowpass.svg --plot-stop 3\r\n"
    "  A band pass from 50 to 75 ohm, 10 to 12 MHz, as a PSPICE netlist:\r\n"
    "    qelmor-batch --transform bpf --order 3 --rs 50 --rl 75 --f1 10MHz --f2 12MHz \\\r\n"
    "      --format pspice --netlist bandpass.cir\r\n"
    "  A parallel coupled line band pass from 1.9 to 2.1 GHz, swept in MHz, also as CSV:\r\n"
    "    qelmor-batch --transform pcl --order 5 --f1 1.9 --f2 2.1 --netlist pcl.ckt \\\r\n"
    "      --s2p pcl.s2p --csv pcl.csv --sweep-unit MHZ --sweep-start 1500 --sweep-stop 2500\r\n"
    "  A stepped impedance resonator band pass in MHz, written for ngspice:\r\n"
    "    qelmor-batch --transform sir --order 3 --unit MHZ --f1 900 --f2 1000 --z1 100 \\\r\n"
    "      --format ngspice --netlist sir.cir\r\n"
    "  The Smith chart of a high pass's reflections at both ports, 100 MHz cutoff:\r\n"
    "    qelmor-batch --transform hpf --order 3 --cutoff 100MHz --netlist highpass.ckt \\\r\n"
    "      --plot smith.svg --plot-format smith --traces s11,s22\r\n"
    "\r\n"
    "Message boxes go to standard error as \"TITLE: TEXT\". Nothing is written unless every\r\n"
    "step succeeded, and then all outputs are written together: each file first to a\r\n"
    "temporary \".qelmor-XXXXXX\" file beside it, then devices, pipes (a pipe waits a few\r\n"
    "seconds for its reader) and standard output, and only when all of that succeeded are the\r\n"
    "files renamed into place. When one output fails, no file changes. \"-\", /dev/stdout,\r\n"
    "/dev/fd/1 and /proc/self/fd/1 are all standard output. A target its user may not write\r\n"
    "is refused as read-only. A replaced file is a new file with the old one's mode: other\r\n"
    "hard links to the old file keep the old text. SIGINT, SIGTERM and SIGHUP remove the\r\n"
    "temporary files; a run that ends otherwise (SIGKILL, a crash, a power loss) may leave\r\n"
    "\".qelmor-*\" files beside its targets, which can be removed.\r\n"
    "\r\n"
    "Exit status:\r\n"
    "  0   done\r\n"
    "  1   the run stopped on a refused box of the design window, or the design cannot be\r\n"
    "      swept\r\n"
    "  2   a prompt, a dialog, a designer window or the analyzer would ask again, or the sweep\r\n"
    "      lost its precision to design values too far apart\r\n"
    "  64  bad command line\r\n"
    "  74  an output could not be written\r\n";

}  // namespace

std::string BatchHelpText() {
  std::string text = std::string(kHelpIntroduction);
  for (const OptionRule& rule : Rules()) {
    if (!rule.Section.empty()) text += std::string(kLineEnd) + std::string(rule.Section) + kLineEnd;
    text += OptionHelp(rule);
  }
  text += std::string(kLineEnd) + "The options of each transformation's design:" + kLineEnd;
  for (const Transformation& t : kTransformations) {
    std::string line = "  " + std::string(t.BatchWord);
    line.resize(8, ' ');
    text += line + std::string(t.OptionCaption) + ": " + OptionsOf(t) + kLineEnd;
  }
  return text + kLineEnd + kHelpExamples;
}

}  // namespace qelmor
