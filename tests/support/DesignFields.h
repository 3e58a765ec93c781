// What the tests of the designer windows compare: the band-edge messages of an update, and the
// fields of the records a design writes, so that a refused update can be shown to change none.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/Limits.h"
#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"

namespace qelmor::testing {

extern const RecordedMessage kPassBandMessage;
RecordedMessage LowerEdgeMessage(const std::string& typed, const std::string& unit = "GHZ");
RecordedMessage UpperEdgeMessage(const std::string& typed, const std::string& unit = "GHZ");

// A workspace as the run hands it to a distributed designer (PCL BP, SIR BP): a Butterworth
// response with g(1..N) filled by hand, the load forced to the source.
Workspace DistributedWorkspace(const std::string& transformationCode, const std::vector<double>& g,
                               const std::string& format = "MMICAD", double rs = 50);

// The fields of the records a design writes; equal when an update changed none of them.
struct DesignFields {
  int ElementCount;
  Network Elements;
  // As bit patterns, so that a value that is not a number equals itself.
  std::array<std::uint64_t, kPrototypeSlots> PrototypeValues;
  double CenterFrequency, SourceTermination, LoadTermination;
  double SweepStart, SweepStop, SweepIncrement, DetailStart, DetailStop;
  std::string FilterTitle, DefaultFileName, NetlistText, DesignReport, DesignerWindowText;
  bool operator==(const DesignFields&) const = default;
};

DesignFields FieldsOf(const Workspace& workspace);
void PrintTo(const DesignFields& fields, std::ostream* out);

}  // namespace qelmor::testing
