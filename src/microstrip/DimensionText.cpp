#include "microstrip/DimensionText.h"

#include <cmath>

#include "model/NumberText.h"

namespace qelmor {
namespace {

// The value rounded to `digits` significant digits; non-finite values and zero pass unchanged.
double Significant(double value, int digits) {
  if (!std::isfinite(value) || value == 0) return value;
  const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(value))));
  const double rounded = std::round(value * scale) / scale;
  return std::isfinite(rounded) ? rounded : value;
}

std::string Text(double value, int digits) {
  return std::isfinite(value) ? PlainNumber(Significant(value, digits)) : "no number";
}

}  // namespace

std::string LengthText(double metres) {
  if (std::fabs(Significant(metres * 1e6, 3)) < 1000) return Text(metres * 1e6, 3) + " um";
  return Text(metres * 1e3, 3) + " mm";
}

std::string ValueText(double value) {
  return Text(value, 3);
}

std::string OhmText(double ohms) {
  return Text(ohms, 4) + " ohm";
}

std::string BoardText(const Substrate& board) {
  return "h = " + LengthText(board.HeightMetres) + ", er = " + Text(board.RelativePermittivity, 4);
}

}  // namespace qelmor
