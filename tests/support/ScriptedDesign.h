// One SYNTHESIZE click in a test: the design window's choices and boxes, the answers of its
// prompts and dialogs, and what the user does in the window the design opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SynthesisRun.h"
#include "lumped/BandDesignerRules.h"
#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"

namespace qelmor::testing {

using WindowScript = ScriptedDialogs::WindowScript;

// The window is the user-defined window for that response, else the designer window.
struct ScriptedDesign {
  std::string Response = "Butterworth";
  std::string Transformation = "LPF";
  DesignBoxes Boxes = {};
  std::vector<std::string> Prompts = {};
  int Leading = 1;
  RippleAnswer Ripple = {};
  WindowScript Window = {};
};

// The records after the click; every message box it showed is added to messages. A window
// script whose Continue or update is refused shows that too, as a message titled
// kRefusedInWindow.
Workspace Synthesize(const ScriptedDesign& design, std::vector<RecordedMessage>& messages);
inline constexpr const char* kRefusedInWindow = "Refused in the window";

// The user-defined window: a built-in table by its batch word, or typed values g1..gN; then
// Continue.
WindowScript UserTable(std::string_view table);
WindowScript UserValues(std::vector<std::string> g);
// The designer windows, one update: their own entries but for what is given. One top-C
// inductor text equates them all, several set them one by one.
WindowScript TopC(std::optional<BandEdgeBoxes> band = std::nullopt,
                  std::vector<std::string> inductors = {}, std::string inductance = "");
WindowScript CoupledLines(std::optional<BandEdgeBoxes> band = std::nullopt);
WindowScript SteppedImpedance(std::optional<BandEdgeBoxes> band = std::nullopt, std::string z1 = "",
                              std::string z2 = "");

}  // namespace qelmor::testing
