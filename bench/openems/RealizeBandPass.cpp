// The dimensions of the band pass the electromagnetic check simulates, and the centre the
// realization's own sweep gives: a Butterworth coupled-line band pass of order 2 (three
// coupled sections), 2.28 to 2.52 GHz, 50 ohm, on a 0.813 mm hydrocarbon-ceramic laminate.
// Prints one section a line, "kind width gap length open-end" in metres, the layout's copper
// ("copper points x0 y0 x1 y1", mm), the design's f0 and "centre HZ".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "analyzer/Simulation.h"
#include "distributed/CoupledLineDesigner.h"
#include "microstrip/Layout.h"
#include "microstrip/RealizeNetwork.h"
#include "microstrip/Recentre.h"
#include "support/DesignFields.h"
#include "support/ScriptedDialogs.h"

int main() {
  qelmor::Workspace workspace =
      qelmor::testing::DistributedWorkspace("PCL BP", {std::sqrt(2.0), std::sqrt(2.0)});
  qelmor::testing::ScriptedDialogs dialogs;
  qelmor::OpenCoupledLineDesigner(workspace);
  if (!qelmor::UpdateCoupledLineDesign(workspace, {"2.28", "2.52", "GHZ"}, dialogs)) {
    std::fputs("the coupled-line design was refused\n", stderr);
    for (const auto& message : dialogs.Messages) {
      std::fprintf(stderr, "%s: %s\n", message.Title.c_str(), message.Text.c_str());
    }
    return 1;
  }
  qelmor::PrepareSimulation(workspace);
  qelmor::Substrate board;
  board.RelativePermittivity = 3.38;
  board.HeightMetres = 0.813e-3;
  board.ThicknessMetres = 35e-6;
  board.LossTangent = 0.0027;
  board.Conductivity = 5.8e7;
  const qelmor::RealizationResult result = qelmor::RealizeDesign(workspace, board);
  if (!result.Realization) {
    std::fprintf(stderr, "not realized: %s\n", result.Refusal.c_str());
    return 1;
  }
  for (const qelmor::PhysicalSection& s : result.Realization->Sections) {
    const char* kind = s.Kind == qelmor::StripKind::CoupledPair ? "pair"
                       : s.Kind == qelmor::StripKind::Feed      ? "feed"
                                                                : "line";
    std::printf("%s %.9g %.9g %.9g %.9g\n", kind, s.WidthMetres, s.GapMetres, s.LengthMetres,
                s.OpenEndMetres);
  }
  // The copper as the layout draws it: each outline's bounding box in mm, in cascade order.
  for (const qelmor::CopperOutline& outline : qelmor::LayOut(*result.Realization).Copper) {
    double x0 = outline.Points.at(0).X, y0 = outline.Points.at(0).Y, x1 = x0, y1 = y0;
    for (const qelmor::LayoutPoint& p : outline.Points) {
      x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y),
      y1 = std::max(y1, p.Y);
    }
    std::printf("copper %zu %.9g %.9g %.9g %.9g\n", outline.Points.size(), x0, y0, x1, y1);
  }
  std::printf("design %.9g\n", result.Realization->CentreHertz);
  std::printf("centre %.9g\n", qelmor::SimulatedCentre(*result.Realization, 50, 50));
  return 0;
}
