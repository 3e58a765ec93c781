#include "lumped/DesignerRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "lumped/LadderRules.h"
#include "model/DesignValues.h"
#include "model/FrequencyWords.h"
#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NetlistFormats.h"
#include "model/NumberText.h"
#include "model/QuantityText.h"
#include "netlist/MmicadWriter.h"
#include "netlist/PspiceWriter.h"
#include "netlist/TouchstoneWriter.h"

namespace qelmor {

int DesignerOrder(const DesignState& state) {
  const double order = state.FilterOrder;
  if (!std::isfinite(order) || order < 0.5 || order >= kMaxOrder + 0.5) return 0;
  return static_cast<int>(std::lround(order));
}

double AskCutoffFrequency(DesignState& state, Dialogs& dialogs, const std::string& title) {
  double hertz = 0;
  while (hertz <= 0) {
    const std::string prompt = FrequencyPrompt(state.CutoffWord);
    state.LastFrequencyText = dialogs.AskText(prompt, title, state.LastFrequencyText);
    hertz = LeadingQuantity(state.LastFrequencyText, NumberUnit::Hertz, 1);
    if (hertz <= 0) RefuseFrequencyAnswer(dialogs, state.LastFrequencyText);
  }
  return hertz;
}

bool KeepUsableDesign(Workspace& workspace, const std::function<void(Workspace&)>& design) {
  Workspace candidate = workspace;
  design(candidate);
  if (!DesignValuesUsable(candidate)) return false;
  workspace = std::move(candidate);
  return true;
}

void DesignFromCutoff(Workspace& workspace, Dialogs& dialogs, const std::string& title,
                      DesignAtFrequency design) {
  while (true) {
    const double fc = AskCutoffFrequency(workspace.Design, dialogs, title);
    if (KeepUsableDesign(workspace, [&](Workspace& candidate) { design(candidate, fc); })) return;
    RefuseFrequencyForDesign(dialogs, workspace.Design.LastFrequencyText);
  }
}

void ProposeSweep(CircuitDescription& circuit, const ProposedSweep& hertz) {
  const double scale = circuit.FrequencyScale;
  const auto inRange = [&](double value) { return std::min(value, kHighestFrequency) / scale; };
  circuit.SweepStart = inRange(hertz.Start);
  circuit.SweepStop = inRange(hertz.Stop);
  circuit.SweepIncrement = (circuit.SweepStop - circuit.SweepStart) / 40;
  circuit.DetailStart = inRange(hertz.DetailStart);
  circuit.DetailStop = inRange(hertz.DetailStop);
}

std::string NumberListText(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += PlainNumber(numbers[i]);
  }
  return text;
}

void ChooseFrequencyUnit(CircuitDescription& circuit, double hertz) {
  // The largest unit at or below the frequency: each range starts at its unit exactly (1e9 is
  // "GHZ", 999999999 "MHZ"), and hertz below 1 take "HZ". Zero or less keeps the unit.
  if (!(hertz > 0)) return;
  for (std::size_t i = kFrequencyUnitWords.size(); i-- > 0;) {
    const double scale = *FrequencyScaleOf(kFrequencyUnitWords[i]);
    if (hertz >= scale || i == 0) {
      circuit.FrequencyUnit = kFrequencyUnitWords[i];
      circuit.FrequencyScale = scale;
      return;
    }
  }
}

void ChooseInductanceUnit(CircuitDescription& circuit, double henry) {
  // Values just above a unit's decade, and from 1 H on, keep the previous unit.
  if (henry < 1e-6) {
    circuit.InductanceUnit = "nH";
    circuit.InductanceScale = 1e-9;
  } else if (henry > 1.001e-6 && henry < 1e-3) {
    circuit.InductanceUnit = "uH";
    circuit.InductanceScale = 1e-6;
  } else if (henry > 0.001001 && henry < 1) {
    circuit.InductanceUnit = "mH";
    circuit.InductanceScale = 1e-3;
  }
}

void ChooseCapacitanceUnit(CircuitDescription& circuit, double farad, std::string_view microWord) {
  // Values just above a unit's decade, and from 1 F on, keep the previous unit.
  if (farad < 1e-9) {
    circuit.CapacitanceUnit = "pF";
    circuit.CapacitanceScale = 1e-12;
  } else if (farad > 1.001e-9 && farad < 1e-6) {
    circuit.CapacitanceUnit = "nF";
    circuit.CapacitanceScale = 1e-9;
  } else if (farad > 1.001e-6 && farad < 1e-3) {
    const bool nano = microWord == "nF";
    circuit.CapacitanceUnit = nano ? "nF" : "uF";
    circuit.CapacitanceScale = nano ? 1e-9 : 1e-6;
  } else if (farad > 0.001001 && farad < 1) {
    circuit.CapacitanceUnit = "mF";
    circuit.CapacitanceScale = 1e-3;
  }
}

void HandOverToWriter(Workspace& workspace, const std::string& cktFileName,
                      const std::string& cirFileName) {
  workspace.Circuit.CktFileName = cktFileName;
  workspace.Circuit.CirFileName = cirFileName;
  // Another word calls no writer.
  const NetlistFormatRow* format = FindNetlistFormat(workspace.Design.NetlistFormat);
  if (format == nullptr) return;
  switch (format->Kind) {
    case NetlistFormatKind::Mmicad:
      WriteMmicadNetlist(workspace, cktFileName);
      break;
    case NetlistFormatKind::Touchstone:
      WriteTouchstoneNetlist(workspace, cktFileName);
      break;
    case NetlistFormatKind::Pspice:
      WritePspiceNetlist(workspace, cirFileName);
      break;
  }
}

}  // namespace qelmor
