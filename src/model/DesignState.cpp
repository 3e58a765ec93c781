#include "model/DesignState.h"

#include <initializer_list>
#include <string_view>

#include "model/Version.h"

namespace qelmor {
namespace {

constexpr std::string_view kNotice = "(C) Qelmor Filter Works - all rights reserved";

std::string JoinLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

}  // namespace

std::string NoticeText() {
  return std::string(kNotice);
}

std::string BuildTopCNotesText() {
  return JoinLines({
      "== Top-C Coupled Band Pass Filter Design ==",
      "",
      "Welcome to the Top-C coupled band pass ",
      "filter interactive design window.",
      "",
      "Basic Instructions...",
      "1) Set the filter band edge frequencies.",
      "2) Choose an initial value for the nodal",
      "   inductances.",
      "3) Click 'Update Filter Design' to view",
      "   the network.",
      "4) Repeat until a satisfactory design is found.",
      "5) Choose 'Exit Interactive Mode' to return to",
      "   main menu.  Remember the Save, Print and",
      "   Simulation commands are all available ",
      "   through the main design window.",
      "",
      "",
      "",
      "Design Tip: ",
      "Use the impedance level for the nodal  ",
      "inductance Ls1 as a guide in selecting nodal ",
      "inductance values.  Impedance levels of 5 to ",
      "500 ohms seem to work well in filters designed ",
      "for 50 to 75 ohm systems.",
  });
}

std::string BuildSirNotesText() {
  return JoinLines({
      "== Stepped Impedance Resonator Band Pass Filter Design ==",
      "",
      "Welcome to the distributed SIR band pass ",
      "filter interactive design window.",
      "",
      "Basic Instructions...",
      "1) Set the filter band edge frequencies.",
      "2) Choose initial values for the impedance",
      "   settings Z1 & Z2",
      "3) Click 'Update Design' to view the",
      "   network.",
      "4) Repeat until a satisfactory design is found.",
      "5) Choose 'Exit Interactive Mode' to return to",
      "   main menu.  Remember the Save, Print and",
      "   Simulation commands are all available ",
      "   through the main design window.",
      "",
      "",
      "Design Tip: ",
      "The impedance parameters Z1 & Z2 control the",
      "re-entry or spurious frequencies of the filter.",
      "The ability to select Z1 & Z2 and adjust the ",
      "spurious frequency can be a significant advantage",
      "over other types of distributed filters. ",
      "",
      "For instance, systems that are sensitive to  ",
      "significant levels of 3rd harmonic distortion, ",
      "may be proorly served by a standard",
      "coupled line BP since the 1st re-entrant frequency",
      "of this filter is at 3*fo.",
      "",
      "By using the SIR type filter, the 1st re-entrant ",
      "frequency may be placed away from 3*fo,   ",
      "at say 2.5*fo. This can ensure a significant ",
      "amount of 3rd harmonic rejection without having",
      "to add additional filter sections.",
      "",
      "Please note that Z1 & Z2 also set the line widths and",
      "spacings that will be required when realized in ",
      "microstrip or stripline.  Thus some care must be used ",
      "in selecting these values.",
  });
}

void SetDesignWindowTexts(DesignState& state) {
  const std::string version(kVersion);
  state.TitleBanner = "========= QELMOR AUTOMATIC FILTER SYNTHESIZER ==== V " + version + " ====";
  state.NoticeBanner = "=== " + std::string(kNotice) + " ===";
  state.PlotTitle = "QELMOR Filter Program V" + version + " - " + std::string(kNotice);
  state.TopCNotesText = BuildTopCNotesText();
  state.SirNotesText = BuildSirNotesText();
}

}  // namespace qelmor
