// Placeholder until this step is built.
#include "analyzer/Plot.h"

namespace qelmor {

void DrawAxes(const Workspace&, Surface&, PlotMedium) {}
void DrawTraces(Workspace&, const AnalyzerForm&, Surface&, PlotMedium) {}
void DrawLegend(const Workspace&, Surface&, PlotMedium) {}
void RedrawPlot(Workspace&, const AnalyzerForm&, Surface&) {}
void PrintPlot(Workspace&, const AnalyzerForm&, PlotPrinter&, Dialogs&) {}

}  // namespace qelmor
