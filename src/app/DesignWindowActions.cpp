#include "app/DesignWindowActions.h"

#include <array>
#include <string_view>

namespace qelmor {
namespace {

constexpr std::string_view kReadyToSynthesize = "READY TO SYNTHESIZE NEW FILTER";

struct TransformationOption {
  std::string_view Code;
  std::string_view Description;  // shown in the state box
  bool LoadShown;
};

constexpr std::array<TransformationOption, 7> kTransformationOptions{{
    {"NLPF", "Normalized Low Pass Design", true},
    {"LPF", "Low Pass Design", true},
    {"HPF", "High Pass Design ", true},
    {"BPF", "Standard Band Pass Design", true},
    {"TOP-C BP", "Top-C Band Pass Design", true},
    {"PCL BP", "Parallel Coupled Line Band Pass Design", false},
    {"SIR BP", "SIR Distributed Band Pass Design", false},
}};

const TransformationOption* FindTransformation(std::string_view code) {
  for (const TransformationOption& option : kTransformationOptions) {
    if (option.Code == code) return &option;
  }
  return nullptr;
}

}  // namespace

void SelectResponse(DesignState& state, const std::string& responseType) {
  state.ResponseType = responseType;
  state.StatusBox = responseType;
  state.Commands.SimulateEnabled = false;
  state.DesignReport = kReadyToSynthesize;
}

void SelectTransformation(DesignState& state, const std::string& transformationCode) {
  const TransformationOption* option = FindTransformation(transformationCode);
  if (option == nullptr) return;
  state.TransformationCode = transformationCode;
  state.StatusBox = option->Description;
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

bool LoadResistanceShown(const std::string& transformationCode) {
  const TransformationOption* option = FindTransformation(transformationCode);
  return option == nullptr || option->LoadShown;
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
