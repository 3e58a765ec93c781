#include "support/CsvReader.h"

#include <limits>
#include <string_view>
#include <utility>

#include "support/LocaleFreeNumber.h"

namespace qelmor::testing {
namespace {

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t comma = line.find(','); comma != std::string_view::npos;
       comma = line.find(',')) {
    fields.emplace_back(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  fields.emplace_back(line);
  return fields;
}

}  // namespace

std::optional<SweepCsvFile> ReadSweepCsv(const std::string& text, std::string& problem) {
  SweepCsvFile file;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       start = end + 2, end = text.find("\r\n", start)) {
    const std::string_view line = std::string_view(text).substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      problem = "a bare line feed or carriage return in: " + std::string(line);
      return std::nullopt;
    }
    std::vector<std::string> fields = Fields(line);
    if (start == 0) {
      file.Header = std::move(fields);
      continue;
    }
    if (fields.size() != file.Header.size()) {
      problem = "not as many fields as the header's in: " + std::string(line);
      return std::nullopt;
    }
    std::vector<double>& row = file.Rows.emplace_back();
    for (const std::string& field : fields) {
      if (field.empty()) {
        row.push_back(std::numeric_limits<double>::quiet_NaN());
        continue;
      }
      const std::optional<double> value = LocaleFreeNumber(field);
      if (!value) {
        problem = "\"" + field + "\" is not a number in: " + std::string(line);
        return std::nullopt;
      }
      row.push_back(*value);
    }
  }
  if (start != text.size()) {
    problem = "the last line has no \"\\r\\n\"";
    return std::nullopt;
  }
  if (file.Header.empty()) {
    problem = "no header line";
    return std::nullopt;
  }
  return file;
}

}  // namespace qelmor::testing
