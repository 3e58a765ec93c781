// The seven transformations of the design window and everything that belongs to each: the
// design window, the run, the batch tool and the file dialog read them here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/CircuitDescription.h"

namespace qelmor {

// How a design gets its frequencies.
enum class FrequencyEntry {
  None,             // the normalized low pass: 1 rad/s
  CutoffPrompt,     // one prompt for the cutoff frequency
  BandEdgePrompts,  // a prompt for the lower, then one for the upper band edge
  DesignerWindow,   // an interactive designer window with its own band boxes
};

struct Transformation {
  std::string_view Code;           // the TransformationCode word
  std::string_view OptionCaption;  // the design window's option button
  std::string_view StateCaption;   // the state box once the option is chosen
  int Topology;                    // the TopologyCode the design leaves
  FrequencyEntry Entry;
  bool LoadShown;              // false: the load box is hidden and the source is the load
  std::string_view BatchWord;  // qelmor-batch --transform
  std::string_view FileStem;   // the name the file dialog offers, without its extension
  std::string_view RunStatus;  // the state box while the run calls it; empty for none
  std::string_view RunReport;  // the report box meanwhile; empty leaves it
};

// In the order of the design window's option buttons.
inline constexpr std::array<Transformation, 7> kTransformations{{
    {"NLPF", "Normalized Low Pass, Wo=1", "Normalized Low Pass Design", kNormalizedLowPassTopology,
     FrequencyEntry::None, true, "nlpf", "Lowpass", "Call NLPtrans", ""},
    {"LPF", "Low Pass", "Low Pass Design", kLowPassTopology, FrequencyEntry::CutoffPrompt, true,
     "lpf", "Lowpass", "Call LPF", "Call Low Pass Transformation"},
    {"HPF", "High Pass", "High Pass Design ", kHighPassTopology, FrequencyEntry::CutoffPrompt, true,
     "hpf", "Highpass", "Call HPF", "Call High Pass Transformation"},
    {"BPF", "Standard Band Pass", "Standard Band Pass Design", kBandPassTopology,
     FrequencyEntry::BandEdgePrompts, true, "bpf", "Bandpass", "Call BPF",
     "Call Band Pass Transformation"},
    {"TOP-C BP", "Top-C Coupled Resonator BP", "Top-C Band Pass Design", kTopCBandPassTopology,
     FrequencyEntry::DesignerWindow, true, "topc", "Bandpass", "Call TOP-C BPF",
     "Call Top-C Band Pass Transformation"},
    {"PCL BP", "Parallel Coupled Line BP", "Parallel Coupled Line Band Pass Design",
     kCoupledLineTopology, FrequencyEntry::DesignerWindow, false, "pcl", "Bandpass", "", ""},
    {"SIR BP", "SIR Distributed Band Pass", "SIR Distributed Band Pass Design", kSirTopology,
     FrequencyEntry::DesignerWindow, false, "sir", "Bandpass", "Call SIR BPF",
     "Call SIR Band Pass Transformation"},
}};

// The transformation of a TransformationCode word, compared exactly; nullptr for another word.
const Transformation* FindTransformation(std::string_view code);
// The transformation whose design leaves this TopologyCode; nullptr for 0 and unknown codes.
const Transformation* TransformationOfTopology(int topologyCode);

// Whether the load box is shown; a word that names no transformation keeps it shown.
bool LoadResistanceShown(std::string_view code);
// Whether the transformation opens a designer window instead of asking in prompts.
bool OpensDesignerWindow(std::string_view code);

// The name the file dialog offers: "Lowpass", "Highpass" or "Bandpass" by topology, ".ckt" or
// ".cir" by netlist format. The writers and SIMULATE set DefaultFileName through this.
void SetDefaultFileName(CircuitDescription& circuit, std::string_view netlistFormat);

}  // namespace qelmor
