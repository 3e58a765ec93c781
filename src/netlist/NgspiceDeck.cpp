#include "netlist/NgspiceDeck.h"

#include "netlist/PspiceWriter.h"

namespace qelmor {

std::string NgspiceDeck(const Workspace& workspace) {
  Workspace copy = workspace;
  WritePspiceNetlist(copy, "");
  return copy.Design.DesignReport;
}

}  // namespace qelmor
