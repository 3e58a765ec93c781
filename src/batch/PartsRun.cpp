#include "batch/PartsRun.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <thread>
#include <utility>

#include "analyzer/Simulation.h"
#include "batch/BatchDialogs.h"
#include "batch/OptionNumbers.h"
#include "lumped/DesignerRules.h"
#include "model/CircuitDescription.h"
#include "model/NumberText.h"
#include "model/PlainText.h"
#include "parts/EnvelopeCsv.h"
#include "parts/MonteCarlo.h"
#include "parts/RealDesign.h"
#include "parts/RoundedParts.h"

namespace qelmor {
namespace {

constexpr const char* kToolName = "qelmor-batch: ";

// A plain number of the options' grammar, without a unit; nothing when it is not one.
std::optional<double> PlainValue(std::string_view text) {
  const std::optional<OptionNumber> number = ReadOptionNumber(text, NumberUnit::None);
  return number ? BaseValue(*number) : std::nullopt;
}

// The file name the design's writer put into its comment header ("FILENAME= LOWPASS.CKT "), so
// that the real design's netlist carries the same header.
std::string HandedOverFileName(const std::string& report) {
  constexpr std::string_view key = " FILENAME= ";
  const std::size_t at = report.find(key);
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size();
  return report.substr(start, report.find("\r\n", start) - start);
}

// The first real-parts option given that changes the parts; empty when none is.
std::string FirstPartsOption(const PartsOptions& p) {
  if (p.InductorQ) return "--q-l";
  if (p.CapacitorQ) return "--q-c";
  if (p.Series) return "--e-series";
  if (p.Boards) return "--monte-carlo";
  return "";
}

// The options that only a Monte Carlo run uses, the first given; empty when none is.
std::string FirstBoardOption(const PartsOptions& p) {
  if (p.InductorTolerance) return "--tolerance-l";
  if (p.CapacitorTolerance) return "--tolerance-c";
  if (p.Distribution) return "--distribution";
  if (p.Seed) return "--seed";
  if (p.YieldCsvPath) return "--yield-csv";
  return "";
}

RealParts RealPartsOf(const Workspace& workspace, const PartsOptions& p) {
  RealParts parts;
  parts.Q.Inductors = p.InductorQ.value_or(0);
  parts.Q.Capacitors = p.CapacitorQ.value_or(0);
  parts.Q.ReferenceHertz = p.QHertz.value_or(DefaultQHertz(workspace));
  parts.Series = p.Series;
  return parts;
}

// A percentage with two decimals: 0.931 gives "93.10".
std::string PercentText(double fraction) {
  return FormatTwoToFourDecimals(std::round(fraction * 1e4) / 1e2);
}

}  // namespace

std::optional<double> ReadPartQ(const std::string& text) {
  const std::optional<double> q = PlainValue(text);
  if (!q || !std::isfinite(*q) || *q < 0) return std::nullopt;
  return q;
}

std::optional<double> ReadTolerance(const std::string& text) {
  const bool percent = text.ends_with('%');
  const std::optional<double> value =
      PlainValue(std::string_view(text).substr(0, text.size() - (percent ? 1 : 0)));
  if (!value) return std::nullopt;
  const double fraction = percent ? *value / 100 : *value;
  if (!std::isfinite(fraction) || fraction < 0 || fraction >= 1) return std::nullopt;
  return fraction;
}

std::optional<int> ReadBoards(const std::string& text) {
  const std::optional<double> boards = PlainValue(text);
  if (!boards || *boards < 1 || *boards > kMostBoards || std::floor(*boards) != *boards) {
    return std::nullopt;
  }
  return static_cast<int>(*boards);
}

std::optional<std::uint64_t> ReadSeed(const std::string& text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

std::string SeriesWords() {
  std::string words;
  for (const ESeries series : kEverySeries) {
    if (!words.empty()) words += '|';
    words += SeriesName(series);
  }
  return words;
}

bool BuildsFromRealParts(const BatchOptions& options) {
  const PartsOptions& p = options.Parts;
  return p.InductorQ || p.CapacitorQ || p.Series;
}

bool RunsBoards(const BatchOptions& options) {
  return options.Parts.Boards.has_value();
}

std::string PartsMisfit(const BatchOptions& options, const Transformation& transformation) {
  const PartsOptions& p = options.Parts;
  const std::string parts = FirstPartsOption(p);
  if (!parts.empty() && (transformation.Topology == kCoupledLineTopology ||
                         transformation.Topology == kSirTopology)) {
    const char* const kind = transformation.Topology == kCoupledLineTopology
                                 ? "the coupled-line design of --transform "
                                 : "the stepped-impedance design of --transform ";
    return parts + " is for the inductors and capacitors of a lumped design; " + kind +
           std::string(transformation.BatchWord) + " has none, only lines";
  }
  if (p.QHertz && !p.InductorQ && !p.CapacitorQ) {
    return "--q-frequency needs --q-l or --q-c, whose Qs hold there";
  }
  if (const std::string board = FirstBoardOption(p); !board.empty() && !p.Boards) {
    return board + " needs --monte-carlo, which runs the boards";
  }
  if (p.Boards && !p.YieldCsvPath && !options.MaskRun) {
    return "--monte-carlo needs --yield-csv or a design from a mask, which take the boards' "
           "envelope or yield";
  }
  return "";
}

bool SetRealParts(Workspace& workspace, const BatchOptions& options) {
  const RealParts parts = RealPartsOf(workspace, options.Parts);
  if (const std::optional<std::string> problem = ApplyRealParts(workspace, parts)) {
    WriteToStandardError(kToolName + TrimBlanks(*problem) + "\r\n");
    return false;
  }
  workspace.Parts.ShownInAnalyzer = true;
  if (parts.Series) WriteToStandardError(RoundingReport(workspace.Circuit.Elements, *parts.Series));
  WriteToStandardError(kToolName + std::string("real parts: ") + workspace.Parts.Description +
                       "\r\n");
  return true;
}

Workspace WithRealDesign(const Workspace& workspace) {
  Workspace real = workspace;
  real.Circuit.Elements = workspace.Parts.Real;
  const std::string fileName = HandedOverFileName(workspace.Design.DesignReport);
  HandOverToWriter(real, fileName, fileName);
  return real;
}

bool SweepTheRealParts(Workspace& workspace, Dialogs& dialogs) {
  if (const std::optional<std::string> problem = RunRealPartsSweep(workspace)) {
    dialogs.ShowMessage(*problem, SweepProblemTitle());
    return false;
  }
  return workspace.Parts.RealSweep.Completed;
}

Workspace WithRealSweep(const Workspace& workspace) {
  Workspace real = workspace;
  real.Circuit.Elements = workspace.Parts.Real;
  real.Sweep = workspace.Parts.RealSweep;
  return real;
}

bool RunBoardsForBatch(Workspace& workspace, const BatchOptions& options,
                       std::vector<OutputRequest>& outputs) {
  const PartsOptions& p = options.Parts;
  MonteCarloSettings settings;
  PartTolerances& tolerances = settings.Tolerances;
  tolerances.Inductors = p.InductorTolerance.value_or(tolerances.Inductors);
  tolerances.Capacitors = p.CapacitorTolerance.value_or(tolerances.Capacitors);
  tolerances.Distribution = p.Distribution.value_or(tolerances.Distribution);
  settings.Boards = p.Boards.value_or(settings.Boards);
  settings.Seed = p.Seed.value_or(settings.Seed);
  // The boards come out the same for any number of threads: use the machine's.
  settings.Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  PartsResponse& response = workspace.Parts;
  if (!response.Belongs(workspace.Circuit.Elements)) {
    response.Source = workspace.Circuit.Elements;
    response.Real = workspace.Circuit.Elements;
    response.Description = RealPartsDescription(RealParts{});
    response.RealSweep.Completed = false;
  }
  Workspace boards = workspace;
  boards.Circuit.Elements = response.Real;
  MonteCarloOutcome outcome = RunMonteCarlo(boards, settings, workspace.Circuit.Mask);
  if (!outcome.Result) {
    WriteToStandardError(kToolName + TrimBlanks(outcome.Problem) + "\r\n");
    return false;
  }
  if (const std::optional<YieldEstimate>& yield = outcome.Result->Yield) {
    WriteToStandardError(kToolName + std::string("yield ") + PercentText(yield->Fraction) +
                         " % of " + PlainNumber(yield->Boards) + " boards (95 % interval " +
                         PercentText(yield->Low) + " % to " + PercentText(yield->High) + " %)\r\n");
  }
  if (p.YieldCsvPath) outputs.push_back({*p.YieldCsvPath, EnvelopeCsv(*outcome.Result)});
  response.MonteCarlo = std::move(outcome.Result);
  response.ShownInAnalyzer = true;
  return true;
}

}  // namespace qelmor
