// Finished designs as their designers leave them for a writer, filled by hand from the worked
// examples (Butterworth prototypes, 50 ohm terminations unless a test changes them).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "model/Workspace.h"

namespace qelmor::testing {

struct Line4 {
  int a, b, c, d;
};

// The banners and the Butterworth wording around a record of the given order.
inline Workspace DesignOfOrder(int order) {
  Workspace workspace = MakeStartupWorkspace();
  DesignState& design = workspace.Design;
  design.ResponseName = "Butterworth ";
  design.FilterOrder = order;
  design.LeadingElement = 1;
  design.SourceResistance = 50;
  design.LoadResistance = 50;
  design.TerminationRatio = 1;
  design.DesignerWindowText = "designer notes";
  workspace.Circuit.SourceTermination = 50;
  workspace.Circuit.LoadTermination = 50;
  workspace.Circuit.NetlistText = "left over from an earlier design";
  return workspace;
}

// The SI value a writer shows as `shown` in the unit of `scale`: the product, moved by an ulp
// or two where the division back would not give the shown value.
inline double SiValue(double shown, double scale) {
  double up = shown * scale, down = up;
  for (int step = 0; step < 4; ++step) {
    if (up / scale == shown) return up;
    if (down / scale == shown) return down;
    up = std::nextafter(up, HUGE_VAL);
    down = std::nextafter(down, -HUGE_VAL);
  }
  return shown * scale;
}

// The ladder's elements from the leading element, value(i, series) in SI units.
template <typename Value>
Network LadderElements(int leadingElement, int order, ElementKind seriesKind, ElementKind shuntKind,
                       Value value) {
  Network network;
  bool series = leadingElement == 1;
  int node = 1;
  for (int i = 1; i <= order; ++i) {
    const ElementNodes nodes{node, series ? node + 1 : 0};
    network.push_back(value(i, series, nodes, series ? seriesKind : shuntKind));
    if (series) ++node;
    series = !series;
  }
  return network;
}

inline void SetGigahertzUnits(CircuitDescription& circuit) {
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  circuit.InductanceUnit = "nH";
  circuit.InductanceScale = 1e-9;
  circuit.CapacitanceUnit = "pF";
  circuit.CapacitanceScale = 1e-12;
}

// Low pass scaled to 50 ohm and a 1 GHz cutoff; g holds g(1..N).
inline Workspace LowPassDesign(const std::vector<double>& g, int leadingElement) {
  const int order = static_cast<int>(g.size());
  Workspace workspace = DesignOfOrder(order);
  workspace.Design.LeadingElement = leadingElement;
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kLowPassTopology;
  circuit.ElementCount = order;
  circuit.FilterTitle = "Low Pass Filter";
  SetGigahertzUnits(circuit);
  int series = leadingElement == 1 ? 1 : 0;
  for (int i = 1; i <= order; ++i) {
    workspace.Design.PrototypeValues[i] = g[i - 1];
    circuit.LowPassValues[i] =
        series == 1 ? g[i - 1] * 50 / 6.28318e9 / 1e-9 : g[i - 1] / (50 * 6.28318e9) / 1e-12;
    series = 1 - series;
  }
  circuit.Elements = LadderElements(
      leadingElement, order, ElementKind::SeriesInductor, ElementKind::ShuntCapacitor,
      [&](int i, bool isSeries, ElementNodes nodes, ElementKind kind) {
        return LumpedElement(kind, nodes,
                             SiValue(circuit.LowPassValues[i], isSeries ? 1e-9 : 1e-12));
      });
  circuit.SweepStart = 0.1;
  circuit.SweepStop = 2.5;
  circuit.SweepIncrement = (2.5 - 0.1) / 40;
  circuit.DetailStart = 0.1;
  circuit.DetailStop = 1;
  return workspace;
}

// The normalized prototype with a load of RL/Rs = 0.5.
inline Workspace NormalizedLowPassDesign() {
  Workspace workspace = LowPassDesign({1, 2, 1}, 1);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kNormalizedLowPassTopology;
  circuit.FrequencyUnit = "HZ";
  circuit.FrequencyScale = 1;
  circuit.InductanceUnit = "H";
  circuit.InductanceScale = 1;
  circuit.CapacitanceUnit = "F";
  circuit.CapacitanceScale = 1;
  circuit.SourceTermination = 1;
  circuit.LoadTermination = 0.5;
  circuit.LowPassValues = {};
  circuit.Elements =
      LadderElements(1, 3, ElementKind::SeriesInductor, ElementKind::ShuntCapacitor,
                     [&](int i, bool, ElementNodes nodes, ElementKind kind) {
                       return LumpedElement(kind, nodes, workspace.Design.PrototypeValues[i]);
                     });
  circuit.SweepStart = 0.0015915507752443827;
  circuit.SweepStop = 0.3978876938110957;
  circuit.SweepIncrement = 0.007957753876221914;
  circuit.DetailStart = circuit.SweepStart;
  circuit.DetailStop = 0.15915507752443828;
  return workspace;
}

// Band pass from 1 to 2 GHz: g holds g(1..N), resonators of 50 ohm.
inline Workspace BandPassDesign(const std::vector<double>& g, int leadingElement) {
  const int order = static_cast<int>(g.size());
  Workspace workspace = DesignOfOrder(order);
  workspace.Design.LeadingElement = leadingElement;
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kBandPassTopology;
  circuit.ElementCount = order;
  circuit.FilterTitle = "Band Pass Filter";
  SetGigahertzUnits(circuit);
  int series = leadingElement == 1 ? 1 : 0;
  for (int i = 1; i <= order; ++i) {
    const double g1 = g[i - 1];
    if (series == 1) {
      circuit.ResonatorValues[i] = {0, 7.957753876 * g1, 1.591550775 / g1};
    } else {
      circuit.ResonatorValues[i] = {0, 3.978876938 / g1, 3.183098862 * g1};
    }
    series = 1 - series;
  }
  circuit.Elements = LadderElements(
      leadingElement, order, ElementKind::SeriesArmSeriesLC, ElementKind::ShuntArmParallelLC,
      [&](int i, bool, ElementNodes nodes, ElementKind kind) {
        return ResonatorElement(kind, nodes, SiValue(circuit.ResonatorValues[i][1], 1e-9),
                                SiValue(circuit.ResonatorValues[i][2], 1e-12));
      });
  const double f0 = std::sqrt(2.0);
  circuit.SweepStart = 0.1 * f0;
  circuit.SweepStop = f0 + 2;
  circuit.SweepIncrement = (circuit.SweepStop - circuit.SweepStart) / 40;
  circuit.DetailStart = 1;
  circuit.DetailStop = 2;
  return workspace;
}

// Top-C defaults: N = 3, band 1 to 1.05 GHz, 2.0 nH equated.
inline Workspace TopCDesign() {
  Workspace workspace = DesignOfOrder(3);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kTopCBandPassTopology;
  circuit.ElementCount = 10;
  circuit.FilterTitle = "Top Coupled C Band Pass Filter";
  SetGigahertzUnits(circuit);
  const double endCoupling = 1.501903372, innerCoupling = 0.4161808177;
  const double endShunt = 10.42854799, middleShunt = 11.22970441, nodal = 2.0;
  const std::vector<double> values = {endCoupling, endShunt,   nodal,         innerCoupling,
                                      middleShunt, nodal,      innerCoupling, endShunt,
                                      nodal,       endCoupling};
  int node = 1;
  for (int p = 1; p <= 10; ++p) {
    const int kind = (p - 1) % 3;  // 0 SerCap, 1 ParCap, 2 ParInd; position 10 is a SerCap
    const bool inductor = kind == 2;
    const ElementKind elementKind = kind == 0  ? ElementKind::SeriesCapacitor
                                    : inductor ? ElementKind::ShuntInductor
                                               : ElementKind::ShuntCapacitor;
    circuit.TopCValues[p] = values[p - 1];
    circuit.Elements.push_back(LumpedElement(elementKind, {node, kind == 0 ? node + 1 : 0},
                                             SiValue(values[p - 1], inductor ? 1e-9 : 1e-12)));
    if (kind == 0) ++node;
  }
  const double f0 = std::sqrt(1e9 * 1.05e9);
  circuit.SweepStart = std::max(f0 - 2 * 0.05e9, 0.1 * f0) / 1e9;
  circuit.SweepStop = (f0 + 2 * 0.05e9) / 1e9;
  circuit.SweepIncrement = (circuit.SweepStop - circuit.SweepStart) / 40;
  circuit.DetailStart = 1;
  circuit.DetailStop = 1.05;
  return workspace;
}

// Appends a coupled-line section; frequency in the record's FrequencyUnit.
inline void AddCoupledLine(CircuitDescription& circuit, Line4 nodes, double ze, double zo,
                           double degrees, double frequency) {
  circuit.Elements.push_back(CoupledLineElement({nodes.a, nodes.b, nodes.c, nodes.d}, ze, zo,
                                                degrees, circuit.FrequencyScale * frequency));
}

inline void SetBandSweep(CircuitDescription& circuit, double f1, double f2) {
  const double f0 = std::sqrt(f1 * f2), bandwidth = f2 - f1;
  circuit.SweepStart = std::max(f0 - 2 * bandwidth, 0.1 * f0);
  circuit.SweepStop = f0 + 2 * bandwidth;
  circuit.SweepIncrement = (circuit.SweepStop - circuit.SweepStart) / 40;
  circuit.DetailStart = f1;
  circuit.DetailStop = f2;
}

// Parallel coupled lines of order 2 or 3, band 1 to 1.05 GHz.
inline Workspace CoupledLineDesign(int order) {
  Workspace workspace = DesignOfOrder(order);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kCoupledLineTopology;
  circuit.ElementCount = order + 1;
  circuit.FilterTitle = "Parallel Transmission Line Band Pass Filter";
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  circuit.CenterFrequency = std::sqrt(1.05);
  const std::vector<double> ze = {67.671741, 52.855854, 52.855854, 67.671741};
  const std::vector<double> zo = {39.990674, 47.437709, 47.437709, 39.990674};
  for (int k = 1, b = 1; k <= order + 1; ++k, b += 3) {
    const int table = k == order + 1 ? 3 : k - 1;
    AddCoupledLine(circuit, {b, b + 3, b + 1, b + 2}, ze[table], zo[table], 90,
                   circuit.CenterFrequency);
  }
  SetBandSweep(circuit, 1, 1.05);
  return workspace;
}

// Stepped impedance resonators of order 1 or 3, band 1.33 to 1.47 GHz, Z1 = 100, Z2 = 50.
inline Workspace SteppedImpedanceDesign(int order) {
  Workspace workspace = DesignOfOrder(order);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kSirTopology;
  circuit.ElementCount = 2 * order + 1;
  circuit.FilterTitle = "Stepped Impedance Resonator Band Pass Filter";
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  const double f0 = std::sqrt(1.33 * 1.47);
  const std::vector<double> ze = {114.885304, 58.820783, 58.820783, 114.885304};
  const std::vector<double> zo = {34.185751, 43.492952, 43.492952, 34.185751};
  int b = 1;
  for (int k = 0; k <= order; ++k) {
    const int table = k == order ? 3 : k;
    AddCoupledLine(circuit, {b, b + 3, b + 1, b + 2}, ze[table], zo[table], 35.264419, f0);
    b += 3;
    if (k == order) break;
    circuit.Elements.push_back(LineElement({b, b + 1}, 100, 70.528839, 1e9 * f0));
    b += 1;
  }
  SetBandSweep(circuit, 1.33, 1.47);
  return workspace;
}

}  // namespace qelmor::testing
