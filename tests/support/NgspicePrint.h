// The .print table of this program's ngspice deck read back as S21.
#pragma once

#include <complex>
#include <string>
#include <utility>
#include <vector>

namespace qelmor::testing {

struct Transmission {
  double Hertz = 0;
  std::complex<double> S21;
};

// The rows of the deck's .print table (index, frequency, dB and phase in radians of the output
// node) as S21: V(out) = S21 (Rs + RL) / (2 RL) sqrt(RL / Rs) with the deck's source of
// (Rs + RL) / RL; equal terminations by default.
std::vector<Transmission> ReadPrintTable(const std::string& output,
                                         std::pair<double, double> ports = {1, 1});

}  // namespace qelmor::testing
