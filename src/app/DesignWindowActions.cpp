#include "app/DesignWindowActions.h"

#include <string_view>

#include "model/Transformations.h"

namespace qelmor {
namespace {

constexpr std::string_view kReadyToSynthesize = "READY TO SYNTHESIZE NEW FILTER";

}  // namespace

void SelectResponse(DesignState& state, const std::string& responseType) {
  state.ResponseType = responseType;
  state.StatusBox = responseType;
  state.Commands.SimulateEnabled = false;
  state.DesignReport = kReadyToSynthesize;
}

void SelectTransformation(DesignState& state, const std::string& transformationCode) {
  const Transformation* transformation = FindTransformation(transformationCode);
  if (transformation == nullptr) return;
  state.TransformationCode = transformationCode;
  state.StatusBox = transformation->StateCaption;
  state.Commands.SimulateEnabled = false;
  state.Commands.SaveAndPrintEnabled = false;
  state.DesignReport = kReadyToSynthesize;
}

void SelectNetlistFormat(DesignState& state, const std::string& netlistFormat) {
  state.NetlistFormat = netlistFormat;
  state.StatusBox = netlistFormat;
  state.DesignReport = kReadyToSynthesize;
}

void DesignBoxEdited(DesignState& state) {
  state.Commands.SimulateEnabled = false;
}

std::string SourceResistanceCaption(const std::string& transformationCode) {
  return LoadResistanceShown(transformationCode) ? "Source Resistance" : "System Impedance";
}

std::string NetListAdvisoryTitle() {
  return "User Advisory! - Net List Modifications";
}

std::string NetListAdvisoryText() {
  return "Please Note:\r\n"
         "\r\n"
         "Qelmor relies on an internal description of the filter topology for simulation. "
         "  As a result modifications to the circuit file will be ignored by the Qelmor "
         "simulator."
         "  These modifications will be retained for file saving and printing operations.\r\n"
         "\r\n"
         "* A tune mode is being considered as a future enhancement to Qelmor *";
}

}  // namespace qelmor
