// The analyzer plot: axes, traces and legend on a screen picture or a printer page.
#pragma once

#include <string>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Surface.h"
#include "app/Dialogs.h"
#include "app/Workspace.h"

namespace qelmor {

enum class PlotMedium { Screen, Paper };

// A printer page; printing failures are reported, never thrown.
class PlotPrinter {
 public:
  virtual ~PlotPrinter() = default;
  // The page to draw on, or nullptr when there is no printer.
  virtual Surface* BeginDocument() = 0;
  // Ends the document so the page is printed; false on any failure.
  virtual bool EndDocument() = 0;
};

void DrawAxes(const Workspace& workspace, Surface& surface, PlotMedium medium);
// Reads the Y range afresh from the form's MinYtxt and MaxYtxt.
void DrawTraces(Workspace& workspace, const AnalyzerForm& form, Surface& surface,
                PlotMedium medium);
void DrawLegend(const Workspace& workspace, Surface& surface, PlotMedium medium);
// Clears the screen picture, then axes, traces and legend.
void RedrawPlot(Workspace& workspace, const AnalyzerForm& form, Surface& screen);
// Axes, legend and traces on one page; a failure shows the printer message.
void PrintPlot(Workspace& workspace, const AnalyzerForm& form, PlotPrinter& printer,
               Dialogs& dialogs);

}  // namespace qelmor
