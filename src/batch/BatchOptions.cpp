#include "batch/BatchOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "lumped/TopCDesigner.h"
#include "model/NumberText.h"
#include "model/SweepData.h"
#include "model/Transformations.h"
#include "prototype/ElementTables.h"
#include "prototype/UserDefinedPrototype.h"

namespace qelmor {
namespace {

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
constexpr WordPair kFormats[] = {
    {"mmicad", "MMICAD"}, {"touchstone", "TOUCHSTONE"}, {"pspice", "PSPICE"}};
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
constexpr WordPair kPlotFormats[] = {{"mag", "MAG"}, {"db", "dB"}, {"ang", "ANG"}};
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

// "a,b,c" as its texts; an empty text in the list is refused.
std::optional<std::vector<std::string>> ParseTextList(std::string_view list) {
  std::vector<std::string> texts;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view text = list.substr(0, comma);
    if (text.empty()) return std::nullopt;
    texts.emplace_back(text);
    if (comma == std::string_view::npos) return texts;
    list.remove_prefix(comma + 1);
  }
}

// One option: its name, the word list or value name shown by --help, and what its value does.
// A handler returns false when the value is not acceptable.
struct OptionRule {
  std::string_view Name;
  std::string Value;  // empty for a flag
  std::string_view Help;
  std::function<bool(BatchOptions&, const std::string&)> Apply;
};

// An option whose value must be one of the table's words.
OptionRule WordOption(std::string_view name, WordTable table, std::string_view help,
                      std::function<void(BatchOptions&, const std::string&)> store) {
  return {name, Words(table), help, [table, store](BatchOptions& o, const std::string& value) {
            auto code = Lookup(table, value);
            if (!code) return false;
            store(o, *code);
            return true;
          }};
}

// An option whose value is typed text, as into a box or a prompt.
OptionRule TextOption(std::string_view name, std::string value, std::string_view help,
                      std::function<void(BatchOptions&, const std::string&)> store) {
  return {name, std::move(value), help, [store](BatchOptions& o, const std::string& text) {
            store(o, text);
            return true;
          }};
}

const std::vector<OptionRule>& Rules() {
  static const std::vector<OptionRule> rules = {
      {"--help", "", "this text",
       [](BatchOptions& o, const std::string&) { return o.Help = true; }},
      WordOption("--response", kResponses, "prototype response (default butterworth)",
                 [](BatchOptions& o, const std::string& c) { o.ResponseType = c; }),
      TextOption("--ripple", "DB", "Chebyshev pass-band ripple in dB (default 0.01)",
                 [](BatchOptions& o, const std::string& t) { o.Ripple.RippleText = t; }),
      WordOption(
          "--normalize", kNormalizations,
          "Chebyshev normalization: ripple band edge or 3 dB (default ripple)",
          [](BatchOptions& o, const std::string& c) { o.Ripple.RippleBandMode = c == "ripple"; }),
      WordOption("--transform", kTransformationWords, "transformation (default lpf)",
                 [](BatchOptions& o, const std::string& c) { o.TransformationCode = c; }),
      TextOption("--rs", "OHMS", "source resistance box (default 50)",
                 [](BatchOptions& o, const std::string& t) { o.Boxes.SourceText = t; }),
      TextOption("--rl", "OHMS", "load resistance box (default 50)",
                 [](BatchOptions& o, const std::string& t) { o.Boxes.LoadText = t; }),
      TextOption("--order", "N", "filter order box (default 5)",
                 [](BatchOptions& o, const std::string& t) { o.Boxes.OrderText = t; }),
      WordOption(
          "--leading", kLeadingElements, "leading element when Rs equals RL (default series)",
          [](BatchOptions& o, const std::string& c) { o.LeadingElement = c == "1" ? 1 : 2; }),
      {"--g", "G1,G2,...", "user defined: the values g1 to gN, N of them",
       [](BatchOptions& o, const std::string& list) {
         o.PrototypeTexts = ParseTextList(list);
         return o.PrototypeTexts.has_value();
       }},
      WordOption("--table", TableWords(), "user defined: a built-in table (Rs = RL, N 2 to 10)",
                 [](BatchOptions& o, const std::string& c) { o.TableName = c; }),
      TextOption("--cutoff", "TEXT", "answer to the low or high pass cutoff prompt, in Hz",
                 [](BatchOptions& o, const std::string& t) { o.CutoffText = t; }),
      TextOption("--f1", "TEXT", "lower band edge in Hz; designers: in --unit (1, sir 1.33)",
                 [](BatchOptions& o, const std::string& t) { o.LowerEdgeText = t; }),
      TextOption("--f2", "TEXT", "upper band edge in Hz; designers: in --unit (1.05, sir 1.47)",
                 [](BatchOptions& o, const std::string& t) { o.UpperEdgeText = t; }),
      WordOption("--unit", kUnits, "topc, pcl, sir: the unit of --f1 and --f2 (default GHZ)",
                 [](BatchOptions& o, const std::string& c) { o.BandUnit = c; }),
      {"--ls", "TEXT[,TEXT...]", "topc: one Ls for all, or one per box Ls1..Ls10 (default 2.0)",
       [](BatchOptions& o, const std::string& list) {
         o.InductorTexts = ParseTextList(list);
         return o.InductorTexts.has_value();
       }},
      WordOption("--ls-unit", kInductanceWords, "topc: unit of --ls (default nH)",
                 [](BatchOptions& o, const std::string& c) { o.InductanceText = c; }),
      TextOption("--z1", "OHMS", "sir: impedance Z1 of the resonator centre line (default 100)",
                 [](BatchOptions& o, const std::string& t) { o.Z1Text = t; }),
      TextOption("--z2", "OHMS", "sir: impedance Z2 of the resonator ends (default 50)",
                 [](BatchOptions& o, const std::string& t) { o.Z2Text = t; }),
      WordOption("--format", kFormats, "netlist format (default mmicad)",
                 [](BatchOptions& o, const std::string& c) { o.NetlistFormat = c; }),
      TextOption("--netlist", "FILE|-", "where the netlist goes (default -, standard output)",
                 [](BatchOptions& o, const std::string& t) { o.NetlistPath = t; }),
      TextOption("--s2p", "FILE", "simulate, sweep and write the S-parameters as Touchstone data",
                 [](BatchOptions& o, const std::string& t) { o.S2pPath = t; }),
      TextOption("--sweep-start", "X", "sweep start in the sweep unit (default: the design's)",
                 [](BatchOptions& o, const std::string& t) { o.SweepStartText = t; }),
      TextOption("--sweep-stop", "X", "sweep stop in the sweep unit (default: the design's)",
                 [](BatchOptions& o, const std::string& t) { o.SweepStopText = t; }),
      WordOption("--sweep-unit", kUnits, "sweep unit (default: the design's)",
                 [](BatchOptions& o, const std::string& c) { o.SweepUnit = c; }),
      WordOption("--points", kPointsWords, "sweep points (default 101)",
                 [](BatchOptions& o, const std::string& points) {
                   for (const SweepPointsOption& option : kSweepPointsOptions) {
                     if (option.Points == points) o.SweepSteps = option.Steps;
                   }
                 }),
      TextOption("--plot", "FILE.svg", "simulate, sweep and draw the analyzer plot as SVG",
                 [](BatchOptions& o, const std::string& t) { o.PlotPath = t; }),
      WordOption("--plot-format", kPlotFormats, "plot format (default db)",
                 [](BatchOptions& o, const std::string& c) { o.PlotFormat = c; }),
      {"--traces", "s11,s21,s12,s22", "plotted traces (default s11,s21)",
       [](BatchOptions& o, const std::string& list) {
         o.Traces = ParseTraces(list);
         return o.Traces.has_value();
       }},
  };
  return rules;
}

const OptionRule* FindRule(std::string_view name) {
  for (const OptionRule& rule : Rules()) {
    if (rule.Name == name) return &rule;
  }
  return nullptr;
}

// The order box as the run reads it, made whole.
int OrderOfBoxes(const DesignBoxes& boxes) {
  return static_cast<int>(std::lround(LeadingNumber(boxes.OrderText)));
}

// Options that belong to a window this run does not open, or that cannot fit its design; the
// empty text when there are none.
std::string OptionsThatDoNotFit(const BatchOptions& o) {
  const bool userDefined = o.ResponseType == "User Defined";
  const std::string code = o.TransformationCode.value_or("LPF");
  const bool topC = code == "TOP-C BP";
  const int order = OrderOfBoxes(o.Boxes);
  if ((o.PrototypeTexts || o.TableName) && !userDefined) {
    return "--g and --table need --response user";
  }
  if (o.PrototypeTexts && o.TableName) return "--g and --table exclude each other";
  if (o.PrototypeTexts && static_cast<int>(o.PrototypeTexts->size()) != order) {
    return "--g gives " + PlainNumber(static_cast<double>(o.PrototypeTexts->size())) +
           " values for order " + PlainNumber(order) + "; it needs exactly one per element";
  }
  if (o.TableName) {
    const double rs = LeadingNumber(o.Boxes.SourceText);
    const double rl = LoadResistanceShown(code) ? LeadingNumber(o.Boxes.LoadText) : rs;
    if (rs != rl) return "--table needs equal terminations (--rs equal to --rl)";
    if (!TableHoldsOrder(order)) return "--table holds orders 2 to 10 only";
  }
  if (o.BandUnit && !OpensDesignerWindow(code)) {
    return "--unit needs --transform topc, pcl or sir";
  }
  if ((o.InductorTexts || o.InductanceText) && !topC) {
    return "--ls and --ls-unit need --transform topc";
  }
  if ((o.Z1Text || o.Z2Text) && code != "SIR BP") return "--z1 and --z2 need --transform sir";
  if (o.InductorTexts && o.InductorTexts->size() > 1) {
    const int boxes = std::min(order, kTopCInductorBoxes);
    if (static_cast<int>(o.InductorTexts->size()) != boxes) {
      return "--ls with several values needs one per resonator box (" + PlainNumber(boxes) +
             " for order " + PlainNumber(order) + ")";
    }
  }
  return "";
}

}  // namespace

OptionsOrError ParseBatchOptions(const std::vector<std::string>& arguments) {
  BatchOptions options;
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
    if (!rule->Apply(options, value)) {
      return {std::nullopt,
              "bad value \"" + value + "\" for option " + name + " (" + rule->Value + ")"};
    }
  }
  if (std::string misfit = OptionsThatDoNotFit(options); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  return {options, ""};
}

std::string BatchHelpText() {
  std::string text =
      "Usage: qelmor-batch [OPTION...]\r\n"
      "Runs one filter design the way the design window would, every answer given as an\r\n"
      "option, and writes what the user would save.\r\n"
      "\r\n";
  for (const OptionRule& rule : Rules()) {
    std::string line = "  " + std::string(rule.Name);
    if (!rule.Value.empty()) line += " " + rule.Value;
    if (line.size() < 34)
      line.resize(34, ' ');
    else
      line += "\r\n" + std::string(34, ' ');
    text += line + std::string(rule.Help) + "\r\n";
  }
  text +=
      "\r\n"
      "Message boxes go to standard error as \"TITLE: TEXT\". Exit status: 0 done, 1 the run\r\n"
      "or the sweep stopped on an input error, 2 a prompt or dialog would ask again,\r\n"
      "64 bad command line, 74 an output file could not be written.\r\n";
  return text;
}

}  // namespace qelmor
