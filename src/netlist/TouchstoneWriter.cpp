#include "netlist/TouchstoneWriter.h"

#include "model/NetlistFormats.h"
#include "model/NumberText.h"
#include "netlist/CktNetlist.h"
#include "netlist/NetlistLines.h"

namespace qelmor {
namespace {

// A termination resistor between node 1 and ground, defined as a one-port.
void AddTermination(std::string& text, std::string_view name, double ohms) {
  AddLine(text, " RES 1 0 R=" + std::string(name) + "=" + SpaceLedNumber(ohms));
  AddLine(text, " DEF1P 1 " + std::string(name));
  AddLine(text, "");
}

}  // namespace

void WriteTouchstoneNetlist(Workspace& workspace, const std::string& fileName) {
  const CircuitDescription& circuit = workspace.Circuit;
  std::string text;
  AddCommentHeader(text, workspace, "!", fileName);
  AddTunedValueComments(text, circuit, "!");
  AddLine(text, "!" + workspace.Design.NoticeBanner);
  AddLine(text, "DIM");
  AddLine(text, " FREQ " + circuit.FrequencyUnit);
  AddLine(text, " CAP " + circuit.CapacitanceUnit);
  AddLine(text, " IND " + circuit.InductanceUnit);
  AddLine(text, "  ");
  AddLine(text, "CKT");
  const int highestNode = AddCktElementLines(text, workspace, FormatTwoToFourDecimalsKeepingDigits);
  AddCktFilterDefinition(text, highestNode);
  AddTermination(text, "RSOURCE", circuit.SourceTermination);
  AddTermination(text, "RLOAD", circuit.LoadTermination);
  AddCktAnalysisBlocks(text, circuit, " FILTER SPAR ");
  workspace.Circuit.NetlistText = text;
  PublishNetlist(workspace, text, std::string(kTouchstoneFormat));
}

}  // namespace qelmor
