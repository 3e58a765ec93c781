// Reads back the S-parameter files of the batch tool: Touchstone 1 with one reference, or 2.0
// with [Reference], both two-port in the order S11 S21 S12 S22, magnitude and angle.
#pragma once

#include <array>
#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace qelmor::testing {

struct TouchstonePoint {
  double Hertz = 0;
  std::array<std::complex<double>, 4> S;  // S11, S21, S12, S22
};

struct TouchstoneFile {
  std::string Version;  // "1" or "2.0"
  std::string OptionLine;
  double Reference1 = 0;
  double Reference2 = 0;
  std::vector<TouchstonePoint> Points;
};

// Nothing when the text breaks a rule of the format the file claims (a missing keyword, a line
// of the wrong length, a count that does not match, a line not ended by "\r\n") or a number
// or S-parameter of it is not finite.
std::optional<TouchstoneFile> ReadTouchstone(const std::string& text, std::string& problem);

}  // namespace qelmor::testing
