#include "batch/BatchOptions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "batch/MaskRun.h"
#include "batch/OptimizeRun.h"
#include "batch/OptionTable.h"
#include "batch/OptionWords.h"
#include "batch/OutputPlan.h"
#include "batch/PartsRun.h"
#include "batch/RealizationRun.h"
#include "batch/StartingTexts.h"
#include "lumped/TopCDesigner.h"
#include "model/DesignState.h"
#include "model/NumberText.h"
#include "model/Transformations.h"
#include "model/Utf8Text.h"
#include "prototype/ElementTables.h"

namespace qelmor {
namespace {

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
  bool Mask;  // a design from a mask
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
  if (rule.TakenBy == Runs::Synthesis && run.Mask) {
    return name + " is for the design window's run, not a design from a mask";
  }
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
      const std::string_view needed =
          rule.Where == Use::Chebyshev ? kChebyshevResponse : kUserDefinedResponse;
      if (run.ResponseType == needed) return "";
      return name + " is for --response " + WordOf(kResponses, needed) + ", not " +
             WordOf(kResponses, run.ResponseType);
    }
    case Use::PassLoss:
      if (run.Mask || run.ResponseType == kChebyshevResponse) return "";
      return name + " is for --response chebyshev or a design from a mask, not --response " +
             WordOf(kResponses, run.ResponseType);
    case Use::Sweep:
      return run.Sweeps ? ""
                        : name +
                              " needs --s2p, --csv or --plot, which sweep the design (or "
                              "--monte-carlo, which sweeps the boards)";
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
      if (!options.ValueRefusal.empty()) {
        return {std::nullopt,
                "bad value \"" + value + "\" for option " + name + ": " + options.ValueRefusal};
      }
      const std::string& accepted = rule->Accepted.empty() ? rule->Value : rule->Accepted;
      return {std::nullopt,
              "bad value \"" + value + "\" for option " + name + " (" + accepted + ")"};
    }
    if (std::find(given.begin(), given.end(), rule) == given.end()) given.push_back(rule);
  }
  if (options.Help || options.Version || options.Man) return {options, ""};
  const bool maskOptionGiven = std::any_of(given.begin(), given.end(), [](const OptionRule* rule) {
    return rule->TakenBy == Runs::Mask;
  });
  options.MaskRun = AsksForMaskDesign(options, maskOptionGiven);

  const Transformation* transformation =
      FindTransformation(options.TransformationCode.value_or(DesignState{}.TransformationCode));
  if (transformation == nullptr) return {std::nullopt, "no such transformation"};
  const ChosenRun run{transformation,
                      options.ResponseType.value_or(DesignState{}.ResponseType),
                      SweepsTheDesign(options) || RunsBoards(options),
                      options.PlotPath.has_value(),
                      options.View,
                      PlotFormatWord(options),
                      options.S2pPath.has_value(),
                      options.MaskRun};
  for (const OptionRule* rule : given) {
    if (std::string misfit = Misfit(*rule, run); !misfit.empty()) return {std::nullopt, misfit};
  }
  if (options.MaskRun) {
    if (std::string misfit = MaskRunMisfit(options); !misfit.empty()) {
      return {std::nullopt, misfit};
    }
  }
  if (std::string misfit = PartsMisfit(options, *transformation); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  if (std::string misfit = RealizationMisfit(options); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  if (std::string misfit = OptimizeMisfit(options, *transformation); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  if (std::string misfit = ListsThatDoNotFit(options, *transformation); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  if (std::string misfit = OutputsThatDoNotFit(options); !misfit.empty()) {
    return {std::nullopt, misfit};
  }
  return {options, ""};
}

}  // namespace qelmor
