#include "microstrip/RealizeNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyzer/Simulation.h"
#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/DimensionText.h"
#include "microstrip/LineSynthesis.h"
#include "microstrip/MicrostripLine.h"
#include "microstrip/ModelValidity.h"
#include "microstrip/OpenEnd.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

// "Section 3" for a coupled pair, "Line 4" for a line: the element's kind and its 1-based place
// in the netlist.
std::string ElementName(const NetworkElement& element, std::size_t index) {
  return std::string(element.Kind == ElementKind::CoupledLineSection ? "Section " : "Line ") +
         PlainNumber(static_cast<double>(index + 1));
}

void AddWarning(std::vector<std::string>& warnings, std::string text) {
  if (std::find(warnings.begin(), warnings.end(), text) == warnings.end())
    warnings.push_back(std::move(text));
}

// An element's warnings with its name in front; those the substrate's own warnings already say
// are left out.
void AddElementWarnings(std::vector<std::string>& warnings, const std::vector<std::string>& board,
                        const std::vector<std::string>& element, const std::string& name) {
  for (const std::string& text : element) {
    if (std::find(board.begin(), board.end(), text) != board.end()) continue;
    AddWarning(warnings, name + ": " + text);
  }
}

// The feed of a port: a quarter guided wavelength of the port resistance's strip.
struct FeedResult {
  std::optional<PhysicalSection> Feed;
  std::string Refusal;
};
FeedResult Feed(const Substrate& board, double ohms, double hertz, const char* port) {
  const WidthResult width = WidthForImpedance(board, ohms, hertz);
  if (!width.Width)
    return {std::nullopt, std::string("The feed of the ") + port + ": " + width.Refusal};
  const double eps = DispersiveLine(board, *width.Width, hertz).EffectivePermittivity;
  PhysicalSection feed{.Kind = StripKind::Feed,
                       .Element = -1,
                       .WidthMetres = *width.Width,
                       .LengthMetres = LengthForDegrees(90, hertz, eps)};
  return {feed, {}};
}

}  // namespace

std::optional<std::string> UnrealizableNetwork(const Network& network) {
  bool section = false;
  for (std::size_t i = 0; i < network.size(); ++i) {
    const ElementKind kind = network[i].Kind;
    if (kind == ElementKind::CoupledLineSection) {
      section = true;
    } else if (kind != ElementKind::Line) {
      return "Element " + PlainNumber(static_cast<double>(i + 1)) + " (" +
             std::string(ElementKindWord(kind)) +
             ") is neither a coupled-line section nor a line: microstrip realizes the "
             "coupled-line and stepped-impedance designs only.";
    }
  }
  if (!section) {
    return network.empty() ? "There is no design to realize in microstrip."
                           : "The element list has no coupled-line section: microstrip realizes "
                             "the coupled-line and stepped-impedance designs.";
  }
  return std::nullopt;
}

RealizationResult RealizeNetwork(const Network& network, const Substrate& board, double sourceOhms,
                                 double loadOhms) {
  if (auto problem = UnrealizableNetwork(network)) return {std::nullopt, *problem};
  const double centre = network.front().ReferenceHertz;
  for (std::size_t i = 0; i < network.size(); ++i) {
    const double hertz = network[i].ReferenceHertz;
    if (!(std::isfinite(hertz) && hertz > 0)) {
      return {std::nullopt, ElementName(network[i], i) +
                                " has no reference frequency at which its length holds."};
    }
    if (std::fabs(hertz - centre) > 1e-9 * centre) {
      return {std::nullopt, ElementName(network[i], i) + " holds its length at " +
                                PlainNumber(hertz) + " Hz, the first element at " +
                                PlainNumber(centre) +
                                " Hz: the elements must share one centre "
                                "frequency."};
    }
    if (!(std::isfinite(network[i].Degrees) && network[i].Degrees > 0)) {
      return {std::nullopt,
              ElementName(network[i], i) + " has no positive electrical length to realize."};
    }
  }

  MicrostripRealization realization;
  realization.Board = board;
  realization.CentreHertz = centre;
  realization.Source = network;
  const std::vector<std::string> boardWarnings = SubstrateWarnings(board);
  for (const std::string& text : boardWarnings) AddWarning(realization.Warnings, text);

  const FeedResult input = Feed(board, sourceOhms, centre, "source");
  if (!input.Feed) return {std::nullopt, input.Refusal};
  const FeedResult output = Feed(board, loadOhms, centre, "load");
  if (!output.Feed) return {std::nullopt, output.Refusal};

  realization.Sections.push_back(*input.Feed);
  for (std::size_t i = 0; i < network.size(); ++i) {
    const NetworkElement& element = network[i];
    const std::string name = ElementName(element, i);
    const double hertz = element.ReferenceHertz;
    PhysicalSection section;
    section.Element = static_cast<int>(i);
    if (element.Kind == ElementKind::CoupledLineSection) {
      const CoupledResult found =
          DimensionsForImpedances(board, element.Impedance, element.OddImpedance, hertz);
      if (!found.Dimensions) return {std::nullopt, name + ": " + found.Refusal};
      const CoupledDimensions& d = *found.Dimensions;
      const CoupledProperties modes = DispersiveCoupled(board, d.Width, d.Gap, hertz);
      // The length at the mean of the two modes' phase constants: sqrt(eps) averaged.
      const double meanRoot =
          (std::sqrt(modes.EvenPermittivity) + std::sqrt(modes.OddPermittivity)) / 2;
      const double full = LengthForDegrees(element.Degrees, hertz, meanRoot * meanRoot);
      const double openEnd =
          OpenEndExtension(board, d.Width, (modes.EvenPermittivity + modes.OddPermittivity) / 2);
      if (!(std::isfinite(full) && std::isfinite(openEnd) && full > openEnd)) {
        return {std::nullopt, name + ": its open end (" + LengthText(openEnd) +
                                  ") is as long as the whole section (" + LengthText(full) + ")."};
      }
      section.Kind = StripKind::CoupledPair;
      section.WidthMetres = d.Width;
      section.GapMetres = d.Gap;
      section.LengthMetres = full - openEnd;
      section.OpenEndMetres = openEnd;
      AddElementWarnings(realization.Warnings, boardWarnings,
                         CoupledWarnings(board, d.Width, d.Gap, centre), name);
    } else {
      const WidthResult width = WidthForImpedance(board, element.Impedance, hertz);
      if (!width.Width) return {std::nullopt, name + ": " + width.Refusal};
      const double eps = DispersiveLine(board, *width.Width, hertz).EffectivePermittivity;
      section.Kind = StripKind::Line;
      section.WidthMetres = *width.Width;
      section.LengthMetres = LengthForDegrees(element.Degrees, hertz, eps);
      AddElementWarnings(realization.Warnings, boardWarnings,
                         LineWarnings(board, *width.Width, centre), name);
    }
    realization.Sections.push_back(section);
  }
  realization.Sections.push_back(*output.Feed);
  return {std::move(realization), {}};
}

RealizationResult RealizeDesign(const Workspace& workspace, const Substrate& board) {
  const auto [source, load] = SweepPortResistances(workspace);
  return RealizeNetwork(workspace.Circuit.Elements, board, source, load);
}

bool CanRealizeDesign(const Workspace& workspace, int topologyCode) {
  const CircuitDescription& circuit = workspace.Circuit;
  if (circuit.TopologyCode != topologyCode || UnrealizableNetwork(circuit.Elements)) return false;
  // A refused update leaves the code of its designer over the elements of the design before.
  const bool hasLines =
      std::any_of(circuit.Elements.begin(), circuit.Elements.end(),
                  [](const NetworkElement& e) { return e.Kind == ElementKind::Line; });
  return hasLines == (topologyCode == kSirTopology);
}

}  // namespace qelmor
