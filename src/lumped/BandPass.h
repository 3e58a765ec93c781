// The band-pass ladder of series and shunt LC resonators.
#pragma once

#include <string>

#include "model/DesignState.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// The band-edge prompts accept edges above 0 and below this, in hertz (the upper up to it).
inline constexpr double kHighestBandEdge = 1e12;

struct BandEdgeAnswers {
  double Lower = 0;  // hertz
  double Upper = 0;
  // The answers as typed; as proposals, what the prompts offer first.
  std::string LowerText = "1E9       ";
  std::string UpperText = "2E9       ";
};

// Asks for the lower, then the upper band edge until each is valid; the prompts first offer the
// proposals' texts.
BandEdgeAnswers AskBandEdges(const DesignState& state, Dialogs& dialogs,
                             BandEdgeAnswers proposals = {});
void BandPassTransform(Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
