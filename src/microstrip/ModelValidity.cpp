// The published ranges of the line models and every warning text about them. Single strips:
// Hammerstad and Jensen (static), Kirschning and Jansen (eps_eff dispersion, 0.1 <= W/h <= 100,
// er <= 20, h/lambda0 <= 0.13) and Jansen and Kirschning (impedance dispersion, 0.1 <= W/h <= 10,
// er <= 18, h/lambda0 <= 0.1): the narrower ranges are checked. Coupled pairs: Kirschning and
// Jansen 1984.
#include "microstrip/ModelValidity.h"

#include <cmath>

#include "microstrip/DimensionText.h"
#include "microstrip/LineLoss.h"
#include "microstrip/MicrostripLine.h"
#include "microstrip/PhysicalConstants.h"

namespace qelmor {
namespace {

constexpr double kLeastWidthRatio = 0.1;
constexpr double kLargestLineWidthRatio = 10;
constexpr double kLargestCoupledRatio = 10;
constexpr double kLeastPermittivity = 1;
constexpr double kLargestPermittivity = 18;
// h / lambda0 <= 0.1 for the impedance dispersion, as f*h in GHz*mm.
constexpr double kLargestLineFrequencyHeight = 0.1 * kSpeedOfLight * 1e-6;
constexpr double kLargestCoupledFrequencyHeight = 15;  // GHz*mm
constexpr double kLargestThicknessRatio = 0.1;
constexpr double kLargestLossTangent = 0.1;

const char* const kDispersion = "where the dispersion model holds";
const char* const kImpedanceDispersion = "where the impedance dispersion model holds";
const char* const kCoupled = "where the coupled-line model holds";
const char* const kLineModels = "where the line models hold";
const char* const kThickness = "where the thickness correction holds";
const char* const kConductorLoss = "where the conductor-loss rule holds";

std::string Below(const std::string& quantity, double value, double limit, const char* model) {
  return quantity + " = " + ValueText(value) + " is below " + ValueText(limit) + ", " + model;
}

std::string Above(const std::string& quantity, double value, double limit, const char* model) {
  return quantity + " = " + ValueText(value) + " is above " + ValueText(limit) + ", " + model;
}

std::string HertzText(double hertz) {
  return ValueText(hertz / 1e9) + " GHz";
}

// A ratio outside [least, largest], with the model each side belongs to.
void CheckRatio(std::vector<std::string>& out, const std::string& quantity, double value,
                double least, const char* belowModel, double largest, const char* aboveModel) {
  if (!std::isfinite(value)) return;
  if (value < least) out.push_back(Below(quantity, value, least, belowModel));
  if (value > largest) out.push_back(Above(quantity, value, largest, aboveModel));
}

void CheckPermittivity(std::vector<std::string>& out, const Substrate& board) {
  CheckRatio(out, "er", board.RelativePermittivity, kLeastPermittivity, kLineModels,
             kLargestPermittivity, kLineModels);
}

void CheckThickness(std::vector<std::string>& out, const Substrate& board) {
  const double ratio = board.ThicknessMetres / board.HeightMetres;
  if (std::isfinite(ratio) && ratio > kLargestThicknessRatio)
    out.push_back(Above("t/h", ratio, kLargestThicknessRatio, kThickness));
}

void CheckFrequency(std::vector<std::string>& out, const Substrate& board, double hertz,
                    double largest, const char* model) {
  const double fh = hertz * board.HeightMetres * 1e-6;
  if (std::isfinite(fh) && fh > largest) {
    out.push_back("f*h = " + ValueText(fh) + " GHz*mm is above " + ValueText(largest) +
                  " GHz*mm, " + model);
  }
}

}  // namespace

std::vector<std::string> LineWarnings(const Substrate& board, double width, double hertz) {
  std::vector<std::string> out;
  CheckRatio(out, "W/h", width / board.HeightMetres, kLeastWidthRatio, kDispersion,
             kLargestLineWidthRatio, kImpedanceDispersion);
  CheckPermittivity(out, board);
  CheckFrequency(out, board, hertz, kLargestLineFrequencyHeight, kImpedanceDispersion);
  CheckThickness(out, board);
  if (!(hertz > 0) || !(width > 0)) return out;

  // A strip as wide as a quarter of the guided wavelength resonates across its width.
  const double eps = DispersiveLine(board, width, hertz).EffectivePermittivity;
  const double quarter = kSpeedOfLight / (hertz * std::sqrt(eps)) / 4;
  if (std::isfinite(quarter) && width > quarter) {
    out.push_back("W = " + LengthText(width) + " is above a quarter of the guided wavelength (" +
                  LengthText(quarter) + " at " + HertzText(hertz) +
                  "), where no transverse resonance sets in");
  }
  // The walls recede by half a skin depth: copper or a strip thinner than one leaves the rule.
  const double depth = SkinDepth(board, hertz);
  if (std::isfinite(depth) && depth > 0) {
    const std::string range = ", the skin depth at " + HertzText(hertz) + ", " + kConductorLoss;
    if (board.ThicknessMetres > 0 && board.ThicknessMetres < depth) {
      out.push_back("t = " + LengthText(board.ThicknessMetres) + " is below " + LengthText(depth) +
                    range);
    }
    if (width < depth) {
      out.push_back("W = " + LengthText(width) + " is below " + LengthText(depth) + range);
    }
  }
  return out;
}

std::vector<std::string> CoupledWarnings(const Substrate& board, double width, double gap,
                                         double hertz) {
  std::vector<std::string> out;
  CheckRatio(out, "W/h", width / board.HeightMetres, kLeastWidthRatio, kCoupled,
             kLargestCoupledRatio, kCoupled);
  CheckRatio(out, "S/h", gap / board.HeightMetres, kLeastWidthRatio, kCoupled, kLargestCoupledRatio,
             kCoupled);
  CheckPermittivity(out, board);
  CheckFrequency(out, board, hertz, kLargestCoupledFrequencyHeight, kCoupled);
  return out;
}

std::vector<std::string> SubstrateWarnings(const Substrate& board) {
  std::vector<std::string> out;
  CheckPermittivity(out, board);
  CheckThickness(out, board);
  if (std::isfinite(board.LossTangent) && board.LossTangent > kLargestLossTangent) {
    out.push_back(Above("tan delta", board.LossTangent, kLargestLossTangent,
                        "where the low-loss dielectric rule holds"));
  }
  return out;
}

}  // namespace qelmor
