// The designs the core benchmarks sweep: each as SIMULATE and one Sweep over its default range
// with 301 points leave it, so RunSweep can be run again on it as the Sweep button runs it.
#pragma once

#include <array>

#include "model/Workspace.h"
#include "support/ScriptedDesign.h"

namespace qelmor::bench {

struct BenchDesign {
  const char* Word;  // the benchmark's row name
  Workspace (*Make)();
};

// A low pass of order 5 and 30 (Butterworth values built here), a band pass of order 30 (60
// elements) and a parallel coupled-line band pass of order 9, both through the designers.
extern const std::array<BenchDesign, 4> kBenchDesigns;

// SYNTHESIZE, SIMULATE and one 301-point Sweep over the design's own range; a design that does
// not come out ends the program (`name` says which), since every figure of it would be
// meaningless.
Workspace SweptDesign(const testing::ScriptedDesign& design, const char* name);

}  // namespace qelmor::bench
