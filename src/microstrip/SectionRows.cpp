#include "microstrip/SectionRows.h"

#include <cmath>

#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr double kMetresPerMil = 25.4e-6;
constexpr const char* kNoGap = "-";

std::string Millimetres(double metres) {
  return FixedDecimals(metres * 1e3, 3);
}

std::string Mils(double metres) {
  return FormatOneDecimal(metres / kMetresPerMil);
}

}  // namespace

std::string FixedDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;  // no "-0.000"
  std::string text = PlainNumber(rounded);
  if (decimals <= 0) return text;
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  text.append(static_cast<std::size_t>(decimals) - (text.size() - point - 1), '0');
  return text;
}

std::vector<SectionRow> SectionRows(const MicrostripRealization& realization, double sourceOhms,
                                    double loadOhms) {
  std::vector<SectionRow> rows;
  int pairs = 0;
  int lines = 0;
  bool feedSeen = false;
  for (const PhysicalSection& section : realization.Sections) {
    SectionRow row;
    const bool hasElement =
        section.Element >= 0 && section.Element < static_cast<int>(realization.Source.size());
    const NetworkElement* element = hasElement ? &realization.Source[section.Element] : nullptr;
    switch (section.Kind) {
      case StripKind::Feed:
        row.Piece = feedSeen ? "Feed out" : "Feed in";
        row.Impedance = FixedDecimals(feedSeen ? loadOhms : sourceOhms, 2);
        feedSeen = true;
        break;
      case StripKind::CoupledPair:
        row.Piece = "Section " + PlainNumber(++pairs);
        if (element != nullptr) {
          row.Impedance = FixedDecimals(element->Impedance, 2) + " / " +
                          FixedDecimals(element->OddImpedance, 2);
        }
        break;
      case StripKind::Line:
        row.Piece = "Line " + PlainNumber(++lines);
        if (element != nullptr) row.Impedance = FixedDecimals(element->Impedance, 2);
        break;
    }
    const bool pair = section.Kind == StripKind::CoupledPair;
    row.WidthMm = Millimetres(section.WidthMetres);
    row.GapMm = pair ? Millimetres(section.GapMetres) : kNoGap;
    row.LengthMm = Millimetres(section.LengthMetres);
    row.WidthMil = Mils(section.WidthMetres);
    row.GapMil = pair ? Mils(section.GapMetres) : kNoGap;
    row.LengthMil = Mils(section.LengthMetres);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace qelmor
