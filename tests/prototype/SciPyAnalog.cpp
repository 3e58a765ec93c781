#include "prototype/SciPyAnalog.h"

#include <sstream>

#include "support/LocaleFreeNumber.h"
#include "support/PythonScript.h"

namespace qelmor::testing {
namespace {

bool ReadComplexList(std::istringstream& words, std::vector<std::complex<double>>& into,
                     std::string& next) {
  while (words >> next) {
    if (next == "P" || next == "K") return true;
    std::string imaginary;
    if (!(words >> imaginary)) return false;
    const std::optional<double> re = LocaleFreeNumber(next);
    const std::optional<double> im = LocaleFreeNumber(imaginary);
    if (!re || !im) return false;
    into.emplace_back(*re, *im);
  }
  return false;
}

std::optional<SciPyDesign> ParseAnswer(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  SciPyDesign design;
  if (!(words >> word)) return std::nullopt;
  if (word == "N") {
    std::string order;
    if (!(words >> order)) return std::nullopt;
    const std::optional<double> value = LocaleFreeNumber(order);
    if (!value) return std::nullopt;
    design.Order = static_cast<int>(*value);
    return design;
  }
  if (word != "Z" || !ReadComplexList(words, design.Zeros, word) || word != "P" ||
      !ReadComplexList(words, design.Poles, word) || word != "K" || !(words >> word)) {
    return std::nullopt;
  }
  const std::optional<double> gain = LocaleFreeNumber(word);
  if (!gain) return std::nullopt;
  design.Gain = *gain;
  return design;
}

}  // namespace

std::optional<std::vector<SciPyDesign>> AskSciPy(const std::vector<std::string>& requests,
                                                 std::string& error) {
  const std::optional<std::vector<std::string>> lines =
      RunPythonScript("scipy.signal", QELMOR_TEST_DATA "/scipy_analog.py", requests, error);
  if (!lines) return std::nullopt;
  std::vector<SciPyDesign> answers;
  for (const std::string& line : *lines) {
    const std::optional<SciPyDesign> answer = ParseAnswer(line);
    if (!answer) {
      error = "unreadable SciPy answer: " + line;
      return std::nullopt;
    }
    answers.push_back(*answer);
  }
  return answers;
}

}  // namespace qelmor::testing
