#include "netlist/NgspiceDeck.h"

#include <string_view>

#include "model/NumberText.h"
#include "netlist/NetlistLines.h"
#include "netlist/PspiceWriter.h"

namespace qelmor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Every occurrence of `from` in `line` replaced by `to`.
std::string ReplaceAll(std::string line, std::string_view from, std::string_view to) {
  for (std::size_t at = line.find(from); at != std::string::npos;
       at = line.find(from, at + to.size())) {
    line.replace(at, from.size(), to);
  }
  return line;
}

// The magnitude in dB and the phase of the output node, in place of the PSPICE probe.
std::string PrintRequest(const Workspace& workspace) {
  const std::string node = PlainNumber(HighestNode(workspace.Circuit.Elements));
  return ".print ac vdb(" + node + ") vp(" + node + ")";
}

// The coupled-line lines in ngspice's dialect: ngspice stops reading at a comma in a PARAMS
// list, takes E for a built-in name (the angle is EL here), and ignores an instance parameter
// the subcircuit does not declare, so each instance passes its frequency as Fo.
class CoupledLineDialect {
 public:
  std::string Line(const std::string& line) {
    if (line.starts_with(" xCLIN")) {
      return ReplaceAll(ReplaceAll(line, " E=", " EL="), " F=", " Fo=");
    }
    if (line.starts_with(".subckt CLIN")) {
      insideSubcircuit_ = true;
      std::string header = line;
      std::erase(header, ',');
      return ReplaceAll(header, " E=", " EL=");
    }
    if (!insideSubcircuit_) return line;
    if (line.starts_with(".ends")) insideSubcircuit_ = false;
    return ReplaceAll(line, "{E/", "{EL/");
  }

 private:
  bool insideSubcircuit_ = false;
};

}  // namespace

std::string NgspiceDeck(const Workspace& workspace) {
  const std::string pspice = PspiceNetlistText(workspace, "", SpicePrecision::RoundTrip);
  CoupledLineDialect dialect;
  std::string deck;
  for (std::size_t start = 0; start < pspice.size();) {
    std::size_t end = pspice.find(kLineEnd, start);
    if (end == std::string::npos) end = pspice.size();
    const std::string line = pspice.substr(start, end - start);
    AddLine(deck, line == ".PROBE" ? PrintRequest(workspace) : dialect.Line(line));
    start = end + kLineEnd.size();
  }
  return deck;
}

}  // namespace qelmor
