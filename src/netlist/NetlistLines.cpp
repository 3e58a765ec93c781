#include "netlist/NetlistLines.h"

#include <algorithm>

#include "model/NumberText.h"
#include "model/Transformations.h"

namespace qelmor {
namespace {

// The column of the first ladder position: 1 (series) when the element next to the source is in
// series, else 0 (shunt).
int FirstLadderColumn(const DesignState& design) {
  return design.LeadingElement == 1 ? 1 : 0;
}

}  // namespace

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

void AddCommentHeader(std::string& text, const Workspace& workspace, std::string_view mark,
                      const std::string& fileName) {
  const std::string m(mark);
  const DesignState& design = workspace.Design;
  AddLine(text, m + design.TitleBanner);
  AddLine(text, m + " ");
  AddLine(text, m + " ");
  AddLine(text, m + " " + design.ResponseName + workspace.Circuit.FilterTitle);
  AddLine(text, m + " N=" + SpaceLedNumber(design.FilterOrder));
  AddLine(text, m + " FILENAME= " + fileName);
  AddLine(text, m + "  ");
}

std::string NodeList(const CircuitDescription& circuit, int position,
                     std::initializer_list<int> slots) {
  std::string nodes;
  for (int slot : slots) nodes += SpaceLedNumber(circuit.ElementNodes[position][slot]);
  return nodes;
}

int LastPosition(const CircuitDescription& circuit) {
  return std::clamp(circuit.ElementCount, 0, kPositionSlots - 1);
}

bool IsDistributedTopology(int topologyCode) {
  return topologyCode == kCoupledLineTopology || topologyCode == kSirTopology;
}

int WalkElementPositions(const Workspace& workspace,
                         const std::function<void(int position, int column)>& writeLine) {
  const CircuitDescription& circuit = workspace.Circuit;
  if (TransformationOfTopology(circuit.TopologyCode) == nullptr) return 1;
  int highestNode = 1;
  int column = FirstLadderColumn(workspace.Design);
  for (int position = 1; position <= LastPosition(circuit); ++position) {
    highestNode = std::max(
        {highestNode, circuit.ElementNodes[position][1], circuit.ElementNodes[position][2]});
    writeLine(position, column);
    column = 1 - column;
  }
  return highestNode;
}

double LadderValue(const Workspace& workspace, int position) {
  const CircuitDescription& circuit = workspace.Circuit;
  switch (circuit.TopologyCode) {
    case kNormalizedLowPassTopology:
      return position < kPrototypeSlots ? workspace.Design.PrototypeValues[position] : 0;
    case kLowPassTopology:
      return circuit.LowPassValues[position];
    default:
      return circuit.HighPassValues[position];
  }
}

void PublishNetlist(Workspace& workspace, const std::string& text,
                    const std::string& netlistFormat) {
  CircuitDescription& circuit = workspace.Circuit;
  SetDefaultFileName(circuit, netlistFormat);
  workspace.Design.DesignReport = text;
  const Transformation* transformation = TransformationOfTopology(circuit.TopologyCode);
  if (transformation != nullptr && transformation->Entry == FrequencyEntry::DesignerWindow) {
    workspace.Design.DesignerWindowText = text;
  }
}

}  // namespace qelmor
