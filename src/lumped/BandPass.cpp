// Placeholder until this step is built.
#include "lumped/BandPass.h"

namespace qelmor {

BandEdges AskBandEdges(const DesignState&, Dialogs&) {
  return {};
}
void BandPassTransform(Workspace&, Dialogs&) {}

}  // namespace qelmor
