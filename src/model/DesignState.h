// The design window's choices and the synthesis run's intermediate values.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Limits.h"
#include "model/NetlistFormats.h"

namespace qelmor {

// Which of the design window's commands are enabled; the run and the option handlers set it.
struct CommandStates {
  bool SimulateEnabled = false;
  bool SaveAndPrintEnabled = false;  // SAVE CIRCUIT and PRINT CIRCUIT buttons
  bool MenuEntriesEnabled = false;   // Save Circuit As, Print Circuit File, Network Analyzer
};

// The ResponseType words: the response option buttons' captions.
inline constexpr std::string_view kButterworthResponse = "Butterworth";
inline constexpr std::string_view kChebyshevResponse = "Chebyshev";
inline constexpr std::string_view kUserDefinedResponse = "User Defined";

// OrderParity as the run stores it.
inline constexpr std::string_view kEvenOrder = "EVEN";
inline constexpr std::string_view kOddOrder = "ODD";

// ReverseFlag: the prototype values come out seen from the load and the run reverses them.
inline constexpr int kValuesInOrder = 0;
inline constexpr int kValuesReversed = 1;

// ErrorMarker: a prototype step that cannot design marks the run, which then stops; the run
// clears the mark as it starts.
inline constexpr std::string_view kErrorMarked = "ERROR";
inline constexpr std::string_view kErrorCleared = "";

// LeadingElement: the first ladder element, next to the source, in series (an inductor in the
// low-pass prototype) or in shunt (a capacitor); no choice before the first prototype.
inline constexpr int kNoLeadingChoice = 0;
inline constexpr int kSeriesLeading = 1;
inline constexpr int kShuntLeading = 2;

struct DesignState {
  std::string ResponseType = std::string(kButterworthResponse);
  std::string TransformationCode = "LPF";
  std::string NetlistFormat = std::string(kMmicadFormat);
  double SourceResistance = 0;
  double LoadResistance = 0;
  double FilterOrder = 0;
  double TerminationRatio = 0;
  std::string OrderParity;  // kEvenOrder or kOddOrder once the run has read the order
  double HalfOrder = 0;
  // g(0..N+1), layout as the run leaves it: g(1) is next to the source.
  std::array<double, kPrototypeSlots> PrototypeValues{};
  int ReverseFlag = kValuesInOrder;
  int LeadingElement = kNoLeadingChoice;
  // Neither marked nor cleared before the first run.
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
