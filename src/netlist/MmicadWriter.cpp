#include "netlist/MmicadWriter.h"

#include "model/NetlistFormats.h"
#include "model/NumberText.h"
#include "netlist/CktNetlist.h"
#include "netlist/NetlistLines.h"

namespace qelmor {
namespace {

// The open third and fourth ports of the coupled-line sections.
void AddOpenEnds(std::string& text, const Network& network) {
  for (const NetworkElement& element : network) {
    if (element.Kind != ElementKind::CoupledLineSection) continue;
    AddLine(text, " OPEN " + NodeList(element, {3}));
    AddLine(text, " OPEN " + NodeList(element, {4}));
  }
}

}  // namespace

void WriteMmicadNetlist(Workspace& workspace, const std::string& fileName) {
  const CircuitDescription& circuit = workspace.Circuit;
  std::string text;
  AddCommentHeader(text, workspace, "!", fileName);
  AddTunedValueComments(text, circuit, "!");
  AddLine(text, "!" + workspace.Design.NoticeBanner);
  AddLine(text, "GLOBAL");
  AddLine(text, "DIM FREQ=" + FormatScientific(circuit.FrequencyScale) +
                    " CAP=" + FormatScientific(circuit.CapacitanceScale) +
                    " IND=" + FormatScientific(circuit.InductanceScale));
  AddLine(text, "  ");
  if (HoldsCoupledLines(circuit.Elements)) {
    AddLine(text, "INCLUDE d:\\mmicad\\tstmdl\\clin.mdl");
  }
  AddLine(text, "VAR");
  AddLine(text, " RSOURCE=" + SpaceLedNumber(circuit.SourceTermination));
  AddLine(text, " RLOAD=" + SpaceLedNumber(circuit.LoadTermination));
  AddLine(text, " ");
  AddLine(text, "CKT");
  const int highestNode = AddCktElementLines(text, workspace, FormatTwoToSixDecimalsKeepingDigits);
  AddOpenEnds(text, circuit.Elements);
  AddCktFilterDefinition(text, highestNode);
  AddCktAnalysisBlocks(text, circuit, " FILTER SPAR SCREEN");
  workspace.Circuit.NetlistText = text;
  PublishNetlist(workspace, text, std::string(kMmicadFormat));
}

}  // namespace qelmor
