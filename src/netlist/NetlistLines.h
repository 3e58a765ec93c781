// Pieces that all three netlist writers share: lines, the comment header, node lists, the walk
// over the element positions and the hand-over of the finished text.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/Workspace.h"

namespace qelmor {

// Appends one line and its carriage return and line feed.
void AddLine(std::string& text, std::string_view line);

// The first seven comment lines, each led by `mark`: banner, two blank marks, the filter kind,
// the order, the file name handed over and the mark with two spaces.
void AddCommentHeader(std::string& text, const Workspace& workspace, std::string_view mark,
                      const std::string& fileName);

// The given ElementNodes slots of a position, each as a space-led number: " 1 2".
std::string NodeList(const CircuitDescription& circuit, int position,
                     std::initializer_list<int> slots);

// The last position the writers walk: ElementCount, kept inside the position tables.
int LastPosition(const CircuitDescription& circuit);

// True for the coupled-line designs 6 and 7, whose circuit files also carry the line model.
bool IsDistributedTopology(int topologyCode);

// Walks positions 1..ElementCount in order, handing each its ladder column (1 series, 0 shunt,
// alternating from the leading element), and returns the output node HighestNode. A topology
// code outside 1..7 has no positions.
int WalkElementPositions(const Workspace& workspace,
                         const std::function<void(int position, int column)>& writeLine);

// The value of ladder position i for codes 1 to 3 in display units: g(i), the low-pass or the
// high-pass value.
double LadderValue(const Workspace& workspace, int position);

// Sets DefaultFileName for the writer's format word and puts the finished text into the report
// box and, for the top-C and distributed designs, into the open designer window.
void PublishNetlist(Workspace& workspace, const std::string& text,
                    const std::string& netlistFormat);

}  // namespace qelmor
