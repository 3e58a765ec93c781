#include "parts/EnvelopeCsv.h"

#include <cstddef>
#include <vector>

#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr const char* kLineEnd = "\r\n";

struct NamedEnvelope {
  const char* Name;
  const Envelope* Values;
};

// The columns of one quantity, lowest first: its minimum, each percentile, its maximum.
std::vector<const std::vector<double>*> Columns(const Envelope& envelope) {
  std::vector<const std::vector<double>*> columns{&envelope.Minimum};
  for (const std::vector<double>& percentile : envelope.Percentiles) columns.push_back(&percentile);
  columns.push_back(&envelope.Maximum);
  return columns;
}

void AppendHeader(std::string& text, const char* name, const std::vector<double>& percents,
                  std::size_t percentiles) {
  text += std::string(",") + name + " min dB";
  for (std::size_t k = 0; k < percentiles; ++k) {
    text += std::string(",") + name + " p" + (k < percents.size() ? PlainNumber(percents[k]) : "");
    text += " dB";
  }
  text += std::string(",") + name + " max dB";
}

}  // namespace

std::string EnvelopeCsv(const MonteCarloResult& result) {
  const NamedEnvelope quantities[] = {{"S21", &result.S21Db}, {"S11", &result.S11Db}};
  std::string text = "Hz";
  for (const NamedEnvelope& q : quantities) {
    AppendHeader(text, q.Name, result.Percents, q.Values->Percentiles.size());
  }
  text += kLineEnd;
  for (std::size_t i = 0; i < result.Hertz.size(); ++i) {
    text += RoundTripNumber(result.Hertz[i]);
    for (const NamedEnvelope& q : quantities) {
      for (const std::vector<double>* column : Columns(*q.Values)) {
        // A column shorter than the run's frequencies leaves its field empty.
        text += ",";
        if (i < column->size()) text += RoundTripNumber((*column)[i]);
      }
    }
    text += kLineEnd;
  }
  return text;
}

}  // namespace qelmor
