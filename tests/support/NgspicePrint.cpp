#include "support/NgspicePrint.h"

#include <cmath>
#include <sstream>

namespace qelmor::testing {

std::vector<Transmission> ReadPrintTable(const std::string& output,
                                         std::pair<double, double> ports) {
  const auto [rs, rl] = ports;
  const double toS21 = 2 * rl / (rs + rl) * std::sqrt(rs / rl);
  std::vector<Transmission> points;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int index = 0;
    double hertz = 0, decibels = 0, radians = 0;
    std::string more;
    if (words >> index >> hertz >> decibels >> radians && !(words >> more)) {
      points.push_back({hertz, std::polar(std::pow(10, decibels / 20) * toS21, radians)});
    }
  }
  return points;
}

}  // namespace qelmor::testing
