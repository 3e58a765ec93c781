#include "model/Transformations.h"

#include "model/NetlistFormats.h"

namespace qelmor {

const Transformation* FindTransformation(std::string_view code) {
  for (const Transformation& transformation : kTransformations) {
    if (transformation.Code == code) return &transformation;
  }
  return nullptr;
}

const Transformation* TransformationOfTopology(int topologyCode) {
  for (const Transformation& transformation : kTransformations) {
    if (transformation.Topology == topologyCode) return &transformation;
  }
  return nullptr;
}

bool LoadResistanceShown(std::string_view code) {
  const Transformation* transformation = FindTransformation(code);
  return transformation == nullptr || transformation->LoadShown;
}

bool OpensDesignerWindow(std::string_view code) {
  const Transformation* transformation = FindTransformation(code);
  return transformation != nullptr && transformation->Window.has_value();
}

void SetDefaultFileName(CircuitDescription& circuit, std::string_view netlistFormat) {
  const Transformation* transformation = TransformationOfTopology(circuit.TopologyCode);
  circuit.DefaultFileName = transformation != nullptr ? transformation->FileStem : "Bandpass";
  // A word that is no format's saves as a .ckt file.
  const NetlistFormatRow* format = FindNetlistFormat(netlistFormat);
  circuit.DefaultFileName += format != nullptr ? format->Extension : kNetlistFormats[0].Extension;
}

}  // namespace qelmor
