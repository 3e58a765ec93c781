// The line models against an independent Python implementation of the same published closed
// forms (tests/e2e/microstrip_reference.py, numpy only), over the ranges the papers state: a
// wrong constant, a swapped width or a dispersion term applied to the wrong quantity shows as a
// difference far above the tolerance somewhere on the grid.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/MicrostripLine.h"
#include "microstrip/OpenEnd.h"
#include "support/CopperBoards.h"
#include "support/LocaleFreeNumber.h"
#include "support/PythonScript.h"

namespace qelmor::testing {
namespace {

std::string Number(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// One answer (a row of numbers) per request line; a message in `error` and nothing when the
// referee cannot run or its answers cannot be read.
std::optional<std::vector<std::vector<double>>> AskReferee(const std::vector<std::string>& requests,
                                                           std::string& error) {
  const std::optional<std::vector<std::string>> lines =
      RunPythonScript("numpy", QELMOR_TEST_DATA "/../e2e/microstrip_reference.py", requests, error);
  if (!lines) return std::nullopt;
  std::vector<std::vector<double>> answers;
  for (const std::string& line : *lines) {
    std::istringstream words(line);
    std::vector<double> row;
    for (std::string word; words >> word;) {
      const std::optional<double> value = LocaleFreeNumber(word);
      if (!value) {
        error = "unreadable referee answer: " + line;
        return std::nullopt;
      }
      row.push_back(*value);
    }
    answers.push_back(row);
  }
  return answers;
}

// The grid the papers cover: W/h and S/h from 0.1 to 10 (log), the common laminates, a thin and
// a thick board, and f*h from 0 to 15 GHz*mm.
const std::vector<double> kPermittivities = {2.2, 3.38, 4.4, 6.15, 9.8, 10.2};
const std::vector<double> kHeights = {0.5e-3, 1.6e-3};
const std::vector<double> kFrequencyTimesHeight = {0, 1e6, 5e6, 10e6, 15e6};  // Hz*m

std::vector<double> LogRatios(int steps) {
  std::vector<double> ratios;
  for (int i = 0; i <= steps; ++i) ratios.push_back(0.1 * std::pow(100.0, double(i) / steps));
  return ratios;
}

// The largest relative difference over a grid and where it was.
struct WorstDifference {
  double Relative = 0;
  std::string Where;
  void Take(double core, double referee, const std::string& what) {
    const double relative = std::abs(core - referee) / std::abs(referee);
    if (!(relative <= Relative)) {  // a NaN from the core counts as the worst
      Relative = std::isfinite(relative) ? relative : INFINITY;
      Where = what + ": core " + Number(core) + ", referee " + Number(referee);
    }
  }
};

void ExpectWithin(const WorstDifference& worst, double tolerance, const std::string& quantity) {
  EXPECT_LE(worst.Relative, tolerance) << quantity << " differs most at " << worst.Where;
}

struct LineCase {
  Substrate Board;
  double Width, Hertz;
  std::string Text() const {
    return "er " + Number(Board.RelativePermittivity) + ", h " + Number(Board.HeightMetres) +
           " m, t " + Number(Board.ThicknessMetres) + " m, W/h " +
           Number(Width / Board.HeightMetres) + ", " + Number(Hertz) + " Hz";
  }
};

TEST(MicrostripReferee, SingleLineImpedanceAndPermittivityFollowThePublishedFormulas) {
  // Copper from next to nothing (the zero-thickness formulas) to 2 oz, static and dispersive.
  std::vector<LineCase> cases;
  for (double er : kPermittivities) {
    for (double h : kHeights) {
      for (double t : {1e-9, 17.5e-6, 35e-6, 70e-6}) {
        for (double u : LogRatios(8)) {
          for (double fh : kFrequencyTimesHeight) cases.push_back({Board(er, h, t), u * h, fh / h});
        }
      }
    }
  }
  std::vector<std::string> requests;
  for (const LineCase& c : cases) {
    const Substrate& b = c.Board;
    requests.push_back("line " + Number(b.RelativePermittivity) + " " + Number(b.HeightMetres) +
                       " " + Number(b.ThicknessMetres) + " " + Number(c.Width) + " " +
                       Number(c.Hertz));
  }
  std::string error;
  const auto answers = AskReferee(requests, error);
  ASSERT_TRUE(answers) << error;
  WorstDifference impedance, permittivity, staticImpedance, staticPermittivity;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const LineCase& c = cases[i];
    const LineProperties line = DispersiveLine(c.Board, c.Width, c.Hertz);
    impedance.Take(line.Impedance, (*answers)[i].at(0), c.Text());
    permittivity.Take(line.EffectivePermittivity, (*answers)[i].at(1), c.Text());
    if (c.Hertz == 0) {
      const LineProperties still = StaticLine(c.Board, c.Width);
      staticImpedance.Take(still.Impedance, (*answers)[i].at(0), c.Text());
      staticPermittivity.Take(still.EffectivePermittivity, (*answers)[i].at(1), c.Text());
    }
  }
  ExpectWithin(impedance, 0.005, "Z0(f)");
  ExpectWithin(permittivity, 0.005, "eps_eff(f)");
  ExpectWithin(staticImpedance, 0.005, "static Z0");
  ExpectWithin(staticPermittivity, 0.005, "static eps_eff");
}

TEST(MicrostripReferee, AirLineIsTheThicknessCorrectedStripWithoutDielectric) {
  std::vector<LineCase> cases;
  for (double h : kHeights) {
    for (double t : {1e-9, 35e-6, 70e-6}) {
      for (double u : LogRatios(8)) cases.push_back({Board(4.4, h, t), u * h, 0});
    }
  }
  std::vector<std::string> requests;
  for (const LineCase& c : cases) {
    requests.push_back("line 1 " + Number(c.Board.HeightMetres) + " " +
                       Number(c.Board.ThicknessMetres) + " " + Number(c.Width) + " 0");
  }
  std::string error;
  const auto answers = AskReferee(requests, error);
  ASSERT_TRUE(answers) << error;
  WorstDifference impedance;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    impedance.Take(AirLineImpedance(cases[i].Board, cases[i].Width), (*answers)[i].at(0),
                   cases[i].Text());
  }
  ExpectWithin(impedance, 0.005, "air-line Z0");
}

struct CoupledCase {
  Substrate Board;
  double Width, Gap, Hertz;
  std::string Text() const {
    return "er " + Number(Board.RelativePermittivity) + ", h " + Number(Board.HeightMetres) +
           " m, W/h " + Number(Width / Board.HeightMetres) + ", S/h " +
           Number(Gap / Board.HeightMetres) + ", " + Number(Hertz) + " Hz";
  }
};

TEST(MicrostripReferee, CoupledModesFollowThePublishedFormulas) {
  // The coupled-line paper is for strips of no thickness: 1 nm of copper stands for that, so
  // whichever thickness correction the core adds changes nothing the tolerance can see.
  std::vector<CoupledCase> cases;
  for (double er : kPermittivities) {
    for (double h : kHeights) {
      for (double u : LogRatios(6)) {
        for (double g : LogRatios(6)) {
          for (double fh : kFrequencyTimesHeight) {
            cases.push_back({Board(er, h, 1e-9), u * h, g * h, fh / h});
          }
        }
      }
    }
  }
  std::vector<std::string> requests;
  for (const CoupledCase& c : cases) {
    requests.push_back("coupled " + Number(c.Board.RelativePermittivity) + " " +
                       Number(c.Board.HeightMetres) + " " + Number(c.Width) + " " + Number(c.Gap) +
                       " " + Number(c.Hertz));
  }
  std::string error;
  const auto answers = AskReferee(requests, error);
  ASSERT_TRUE(answers) << error;
  WorstDifference even, odd, evenPermittivity, oddPermittivity, staticEven, staticOdd;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CoupledCase& c = cases[i];
    const std::vector<double>& r = (*answers)[i];
    const CoupledProperties pair = DispersiveCoupled(c.Board, c.Width, c.Gap, c.Hertz);
    even.Take(pair.EvenImpedance, r.at(0), c.Text());
    odd.Take(pair.OddImpedance, r.at(1), c.Text());
    evenPermittivity.Take(pair.EvenPermittivity, r.at(2), c.Text());
    oddPermittivity.Take(pair.OddPermittivity, r.at(3), c.Text());
    if (c.Hertz == 0) {
      const CoupledProperties still = StaticCoupled(c.Board, c.Width, c.Gap);
      staticEven.Take(still.EvenImpedance, r.at(0), c.Text());
      staticOdd.Take(still.OddImpedance, r.at(1), c.Text());
    }
  }
  ExpectWithin(even, 0.005, "Z_even(f)");
  ExpectWithin(odd, 0.005, "Z_odd(f)");
  ExpectWithin(evenPermittivity, 0.005, "eps_eff,even(f)");
  ExpectWithin(oddPermittivity, 0.005, "eps_eff,odd(f)");
  ExpectWithin(staticEven, 0.005, "static Z_even");
  ExpectWithin(staticOdd, 0.005, "static Z_odd");
}

TEST(MicrostripReferee, OpenEndExtensionFollowsThePublishedFormula) {
  // The extension at the line's static permittivity and at a dispersive one well above it.
  std::vector<LineCase> cases;
  std::vector<double> permittivities;
  for (double er : kPermittivities) {
    for (double h : kHeights) {
      for (double u : LogRatios(10)) {
        const Substrate board = Board(er, h, 35e-6);
        const double still = StaticLine(board, u * h).EffectivePermittivity;
        for (double eps : {still, (still + er) / 2}) {
          cases.push_back({board, u * h, 0});
          permittivities.push_back(eps);
        }
      }
    }
  }
  std::vector<std::string> requests;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    requests.push_back("openend " + Number(cases[i].Board.RelativePermittivity) + " " +
                       Number(cases[i].Board.HeightMetres) + " " + Number(cases[i].Width) + " " +
                       Number(permittivities[i]));
  }
  std::string error;
  const auto answers = AskReferee(requests, error);
  ASSERT_TRUE(answers) << error;
  WorstDifference extension;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    extension.Take(OpenEndExtension(cases[i].Board, cases[i].Width, permittivities[i]),
                   (*answers)[i].at(0), cases[i].Text() + ", eps_eff " + Number(permittivities[i]));
  }
  ExpectWithin(extension, 0.01, "open-end extension");
}

}  // namespace
}  // namespace qelmor::testing
