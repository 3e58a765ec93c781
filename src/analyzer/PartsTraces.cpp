#include "analyzer/PartsTraces.h"

#include <cstddef>

#include "model/NumberText.h"

namespace qelmor {
namespace {

// Grey of the 16-colour palette: on paper the envelope stays behind the black traces.
constexpr int kEnvelopePaperColour = 8;

std::string Percent(double fraction) {
  return FormatOneDecimal(100 * fraction);
}

}  // namespace

const SweepData* ShownRealPartsSweep(const Workspace& workspace) {
  const PartsResponse& parts = workspace.Parts;
  if (!parts.ShownInAnalyzer || !parts.Belongs(workspace.Circuit.Elements)) return nullptr;
  return SweptBesideIdeal(parts.RealSweep, workspace.Sweep);
}

std::vector<SetLegendRow> ShownSetRows(const Workspace& workspace) {
  const bool copper = ShownRealizationSweep(workspace) != nullptr;
  const bool parts = ShownRealPartsSweep(workspace) != nullptr;
  std::vector<SetLegendRow> rows;
  if (copper) rows = CopperSetRows();
  if (parts) {
    if (!copper) rows.push_back({false, "ideal parts", true});
    rows.push_back({true, workspace.Parts.Description, true});
  }
  return rows;
}

const MonteCarloResult* ShownMonteCarlo(const Workspace& workspace) {
  const PartsResponse& parts = workspace.Parts;
  const AnalyzerSettings& settings = workspace.Analyzer;
  if (!parts.ShownInAnalyzer || !parts.MonteCarlo) return nullptr;
  if (!parts.Belongs(workspace.Circuit.Elements)) return nullptr;
  if (!PlotsDecibels(settings.PlotFormat)) return nullptr;
  if (!settings.Traces[S21] && !settings.Traces[S11]) return nullptr;
  return &*parts.MonteCarlo;
}

std::vector<EnvelopeLine> EnvelopeLines(const MonteCarloResult& result,
                                        const AnalyzerSettings& settings) {
  std::vector<EnvelopeLine> lines;
  for (SParameter trace : {S11, S21}) {
    if (!settings.Traces[trace]) continue;
    const Envelope& envelope = trace == S21 ? result.S21Db : result.S11Db;
    lines.push_back({trace, &envelope.Minimum, true});
    for (const std::vector<double>& percentile : envelope.Percentiles) {
      lines.push_back({trace, &percentile, false});
    }
    lines.push_back({trace, &envelope.Maximum, true});
  }
  return lines;
}

TracePen EnvelopePen(const EnvelopeLine& line, const TracePen& trace, PlotMedium medium) {
  if (medium == PlotMedium::Paper) {
    return {1, line.Bound ? trace.Style : LineStyle::Dot, kEnvelopePaperColour};
  }
  return {1, line.Bound ? LineStyle::Solid : LineStyle::Dot, trace.Colour};
}

std::vector<std::string> WrappedLines(Surface& surface, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    // The next word, with the blanks before a "%" inside it.
    std::size_t end = text.find(' ', start);
    while (end != std::string::npos && end + 1 < text.size() && text[end + 1] == '%') {
      end = text.find(' ', end + 1);
    }
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (line.empty() || surface.TextWidth(joined) <= width) {
      line = joined;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

double DrawWrappedText(Surface& surface, double x, double y, double right,
                       const std::string& text) {
  const std::vector<std::string> lines = WrappedLines(surface, text, right - x);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) y -= surface.TextHeight(lines[i]);
    surface.DrawText(x, y, lines[i]);
  }
  return y;
}

std::string MonteCarloText(const MonteCarloResult& result) {
  if (const std::optional<YieldEstimate>& yield = result.Yield) {
    return "yield " + Percent(yield->Fraction) + " % (" + Percent(yield->Low) + " to " +
           Percent(yield->High) + ")";
  }
  return PlainNumber(result.Boards) + (result.Boards == 1 ? " board" : " boards");
}

}  // namespace qelmor
