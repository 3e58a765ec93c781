#include "support/DesignFields.h"

#include <bit>
#include <cstddef>

#include "model/InputMessages.h"

namespace qelmor::testing {

const RecordedMessage kPassBandMessage{
    "Error in Pass Band Frequencies!",
    " Upper band frequency must be greater than lower band frequency..."};

RecordedMessage LowerEdgeMessage(const std::string& typed, const std::string& unit) {
  return {"Error in Lower Band Edge Frequency!", FrequencyRangeMessage(typed, unit)};
}

RecordedMessage UpperEdgeMessage(const std::string& typed, const std::string& unit) {
  return {"Error in Upper Band Edge Frequency!", FrequencyRangeMessage(typed, unit)};
}

Workspace DistributedWorkspace(const std::string& transformationCode, const std::vector<double>& g,
                               const std::string& format, double rs) {
  Workspace workspace = MakeStartupWorkspace();
  DesignState& state = workspace.Design;
  const int order = static_cast<int>(g.size());
  state.TransformationCode = transformationCode;
  state.ResponseName = "Butterworth ";
  state.FilterOrder = order;
  state.OrderParity = order % 2 == 0 ? "EVEN" : "ODD";
  state.HalfOrder = order / 2;
  state.SourceResistance = rs;
  state.LoadResistance = rs;
  state.TerminationRatio = 1;
  for (int i = 1; i <= order; ++i) state.PrototypeValues[i] = g[i - 1];
  state.NetlistFormat = format;
  workspace.Circuit.ElementCount = order;
  return workspace;
}

DesignFields FieldsOf(const Workspace& workspace) {
  const CircuitDescription& c = workspace.Circuit;
  const DesignState& d = workspace.Design;
  DesignFields fields{};
  fields.ElementCount = c.ElementCount;
  fields.Elements = c.Elements;
  for (std::size_t i = 0; i < fields.PrototypeValues.size(); ++i) {
    fields.PrototypeValues[i] = std::bit_cast<std::uint64_t>(d.PrototypeValues[i]);
  }
  fields.CenterFrequency = c.CenterFrequency;
  fields.SourceTermination = c.SourceTermination;
  fields.LoadTermination = c.LoadTermination;
  fields.SweepStart = c.SweepStart;
  fields.SweepStop = c.SweepStop;
  fields.SweepIncrement = c.SweepIncrement;
  fields.DetailStart = c.DetailStart;
  fields.DetailStop = c.DetailStop;
  fields.FilterTitle = c.FilterTitle;
  fields.DefaultFileName = c.DefaultFileName;
  fields.NetlistText = c.NetlistText;
  fields.DesignReport = d.DesignReport;
  fields.DesignerWindowText = d.DesignerWindowText;
  return fields;
}

void PrintTo(const DesignFields& fields, std::ostream* out) {
  *out << "ElementCount " << fields.ElementCount << ", report {" << fields.DesignReport << "}";
}

}  // namespace qelmor::testing
