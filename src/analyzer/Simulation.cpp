// Placeholder until this step is built.
#include "analyzer/Simulation.h"

namespace qelmor {

void PrepareSimulation(Workspace&) {}
std::optional<std::string> SweepProblem(const Workspace&) {
  return std::nullopt;
}
void RunSweep(Workspace&, const std::function<void(int)>&) {}

}  // namespace qelmor
