#include "support/TouchstoneReader.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "support/LocaleFreeNumber.h"

namespace qelmor::testing {
namespace {

std::vector<std::string> Lines(const std::string& text, std::string& problem) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      problem = "the last line has no \"\\r\\n\"";
      return {};
    }
    std::string line = text.substr(start, end - start);
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
      problem = "a bare line feed or carriage return in: " + line;
      return {};
    }
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::optional<TouchstonePoint> DataLine(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  if (words.size() != 9) return std::nullopt;
  std::array<double, 9> values{};
  for (std::size_t i = 0; i < 9; ++i) {
    auto value = LocaleFreeNumber(words[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  TouchstonePoint point;
  point.Hertz = values[0];
  for (int k = 0; k < 4; ++k) {
    point.S[k] = std::polar(values[1 + 2 * k], values[2 + 2 * k] * std::numbers::pi / 180);
    // A finite angle too large for its radians gives no value.
    if (!std::isfinite(point.S[k].real()) || !std::isfinite(point.S[k].imag())) {
      return std::nullopt;
    }
  }
  return point;
}

}  // namespace

std::optional<TouchstoneFile> ReadTouchstone(const std::string& text, std::string& problem) {
  const std::vector<std::string> lines = Lines(text, problem);
  if (lines.empty()) {
    if (problem.empty()) problem = "empty file";
    return std::nullopt;
  }
  TouchstoneFile file;
  file.Version = "1";
  std::size_t i = 0;
  while (i < lines.size() && lines[i].starts_with("!")) ++i;
  auto keyword = [&](const std::string& name) -> std::optional<std::string> {
    if (i < lines.size() && lines[i].starts_with(name)) return lines[i++].substr(name.size());
    problem = "expected " + name + " at line " + std::to_string(i + 1);
    return std::nullopt;
  };
  bool version2 = i < lines.size() && lines[i].starts_with("[Version]");
  if (version2) {
    if (keyword("[Version] ").value_or("") != "2.0") return std::nullopt;
    file.Version = "2.0";
  }
  if (i >= lines.size() || !lines[i].starts_with("# ")) {
    problem = "no option line";
    return std::nullopt;
  }
  file.OptionLine = lines[i++];
  const std::vector<std::string> options = Words(file.OptionLine);
  if (options.size() != 6 || options[1] != "HZ" || options[2] != "S" || options[3] != "MA" ||
      options[4] != "R" || !LocaleFreeNumber(options[5])) {
    problem = "unexpected option line: " + file.OptionLine;
    return std::nullopt;
  }
  file.Reference1 = file.Reference2 = *LocaleFreeNumber(options[5]);
  std::optional<double> count;
  if (version2) {
    if (keyword("[Number of Ports] ").value_or("") != "2") return std::nullopt;
    if (keyword("[Two-Port Data Order] ").value_or("") != "21_12") return std::nullopt;
    const std::vector<std::string> references = Words(keyword("[Reference] ").value_or(""));
    if (references.size() != 2 || !LocaleFreeNumber(references[0]) ||
        !LocaleFreeNumber(references[1])) {
      problem = "bad [Reference]";
      return std::nullopt;
    }
    file.Reference1 = *LocaleFreeNumber(references[0]);
    file.Reference2 = *LocaleFreeNumber(references[1]);
    count = LocaleFreeNumber(keyword("[Number of Frequencies] ").value_or(""));
    if (!count || !keyword("[Network Data]")) return std::nullopt;
  }
  for (; i < lines.size(); ++i) {
    if (version2 && lines[i] == "[End]") break;
    auto point = DataLine(lines[i]);
    if (!point) {
      problem = "bad data line " + std::to_string(i + 1) + ": " + lines[i];
      return std::nullopt;
    }
    file.Points.push_back(*point);
  }
  if (version2) {
    if (i + 1 != lines.size()) {
      problem = "[End] missing or not last";
      return std::nullopt;
    }
    if (*count != static_cast<double>(file.Points.size())) {
      problem = "[Number of Frequencies] does not match the data";
      return std::nullopt;
    }
  }
  return file;
}

}  // namespace qelmor::testing
