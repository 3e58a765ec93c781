// The design window's choices and the synthesis run's intermediate values.
#pragma once

#include <array>
#include <string>

#include "model/Limits.h"

namespace qelmor {

// Which of the design window's commands are enabled; the run and the option handlers set it.
struct CommandStates {
  bool SimulateEnabled = false;
  bool SaveAndPrintEnabled = false;  // SAVE CIRCUIT and PRINT CIRCUIT buttons
  bool MenuEntriesEnabled = false;   // Save Circuit As, Print Circuit File, Network Analyzer
};

struct DesignState {
  std::string ResponseType = "Butterworth";
  std::string TransformationCode = "LPF";
  std::string NetlistFormat = "MMICAD";
  double SourceResistance = 0;
  double LoadResistance = 0;
  double FilterOrder = 0;
  double TerminationRatio = 0;
  std::string OrderParity;
  double HalfOrder = 0;
  // g(0..N+1), layout as the run leaves it: g(1) is next to the source.
  std::array<double, kPrototypeSlots> PrototypeValues{};
  int ReverseFlag = 0;
  // 1: series inductor next to the source; 2: shunt capacitor; 0: no choice made yet.
  int LeadingElement = 0;
  std::string ErrorMarker = " ";
  std::string ResponseName;
  std::string CutoffWord;
  std::string LowerEdgeWord;
  std::string UpperEdgeWord;
  std::string LastFrequencyText = "1E9";
  std::string TitleBanner;
  std::string NoticeBanner;
  std::string PlotTitle;
  std::string TopCNotesText;
  std::string SirNotesText;
  std::string MessageText;
  // The text box of the open designer window (top-C, coupled line, SIR).
  std::string DesignerWindowText;

  // What the design window shows: the report box Text1 and the state box CodeBox.
  std::string DesignReport = " Ready ...!";
  std::string StatusBox = "READY";
  CommandStates Commands;
};

// The banners, the plot title and the designer notes, as the design window sets them when it
// is created.
void SetDesignWindowTexts(DesignState& state);

// The maker's notice that NoticeBanner and the default PlotTitle carry.
std::string NoticeText();

// The designer-notes texts of the top-C and SIR designer windows.
std::string BuildTopCNotesText();
std::string BuildSirNotesText();

}  // namespace qelmor
