// Reads back the analyzer's CSV export: a header line of names, then one line of numbers per
// sweep point, every line ended by "\r\n".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qelmor::testing {

struct SweepCsvFile {
  std::vector<std::string> Header;
  std::vector<std::vector<double>> Rows;  // each as long as Header; NaN for an empty field
};

// Nothing, with the reason in problem, when a line does not end in "\r\n", there is no header,
// a field is neither empty nor a finite number read the same in every locale ('.' before the
// decimals), or a row's count of fields differs from the header's.
std::optional<SweepCsvFile> ReadSweepCsv(const std::string& text, std::string& problem);

}  // namespace qelmor::testing
