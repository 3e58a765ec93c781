#include "model/Transformations.h"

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
  circuit.DefaultFileName += netlistFormat == "PSPICE" ? ".cir" : ".ckt";
}

}  // namespace qelmor
