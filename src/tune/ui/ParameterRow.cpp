#include "tune/ui/ParameterRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "model/NumberText.h"
#include "model/QuantityText.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"
#include "parts/RoundedParts.h"

namespace qelmor {
namespace {

// A typed value at the range's ends may differ from them in the digits the box does not show.
constexpr double kRangeSlack = 1e-6;

std::string_view QuantityWord(TuneQuantity quantity) {
  switch (quantity) {
    case TuneQuantity::Henry:
    case TuneQuantity::Henry2:
      return "inductance";
    case TuneQuantity::Farad:
    case TuneQuantity::Farad2:
      return "capacitance";
    case TuneQuantity::Impedance:
      return "impedance";
    case TuneQuantity::OddImpedance:
      return "odd-mode impedance";
    case TuneQuantity::Degrees:
      break;
  }
  return "length";
}

std::string KindText(const TuneParameter& parameter, const Network& network) {
  const NetworkElement& element = network[static_cast<std::size_t>(parameter.Element)];
  std::string word(QuantityWord(parameter.Quantity));
  // A line's or section's name says what it is already ("CLIN1.ZE"); a part's says L or C only.
  if (element.Kind == ElementKind::CoupledLineSection) {
    return parameter.Quantity == TuneQuantity::Impedance ? "even-mode impedance" : word;
  }
  if (element.Kind == ElementKind::Line) return word;
  return word + " (" + std::string(ElementKindWord(element.Kind)) + ")";
}

// Inductances and capacitances show in the engineering prefix of their design value, impedances
// and lengths as they are.
int EntryPower(const TuneParameter& parameter) {
  if (parameter.Unit != "H" && parameter.Unit != "F") return 0;
  const int power = static_cast<int>(std::floor(std::log10(parameter.Design) / 3)) * 3;
  return std::clamp(power, -15, 9);
}

std::string PrefixOf(int power) {
  static constexpr std::array<std::string_view, 9> kPrefixes{"f", "p", "n", "u", "m",
                                                             "",  "k", "M", "G"};
  return std::string(kPrefixes[static_cast<std::size_t>((power + 15) / 3)]);
}

bool EndsWithHenry(std::string_view text) {
  return text.ends_with('H') || text.ends_with('h');
}

// A capacitance reads as an inductance would, with "F" or "f" in place of "H": "1.5p", "1.5pF",
// "1.5pf", "15f" (femto) and "1E-12F".
std::optional<QuantityNumber> ReadCapacitance(std::string_view text) {
  if (EndsWithHenry(text)) return std::nullopt;
  if (std::optional<QuantityNumber> whole = ReadQuantity(text, NumberUnit::Henry)) return whole;
  if (!text.ends_with('F') && !text.ends_with('f')) return std::nullopt;
  text.remove_suffix(1);
  if (EndsWithHenry(text)) return std::nullopt;
  std::optional<QuantityNumber> number = ReadQuantity(text, NumberUnit::Henry);
  // The unit word alone makes the number one of farads.
  if (number && !number->Absolute) *number = QuantityNumber{number->Typed, true, 0};
  return number;
}

std::optional<QuantityNumber> ReadTyped(const std::string& text, const std::string& unit) {
  if (unit == "F") return ReadCapacitance(text);
  if (unit == "H") return ReadQuantity(text, NumberUnit::Henry);
  if (unit == "ohm") return ReadQuantity(text, NumberUnit::Ohm);
  return ReadQuantity(text, NumberUnit::None);
}

}  // namespace

double SliderValue(double design, int position) {
  const double fraction = static_cast<double>(position) / kTuneSliderSteps;
  return design * kTuneLowFactor * std::pow(kTuneHighFactor / kTuneLowFactor, fraction);
}

int SliderPosition(double design, double value) {
  const double fraction =
      std::log(value / (design * kTuneLowFactor)) / std::log(kTuneHighFactor / kTuneLowFactor);
  const double position = std::round(fraction * kTuneSliderSteps);
  return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(kTuneSliderSteps)));
}

ParameterRow::ParameterRow(const TuneParameter& parameter, const Network& network, QWidget* parent,
                           QGridLayout* grid, int row)
    : parameter_(parameter), entryPower_(EntryPower(parameter)) {
  const std::string& name = parameter.Name;
  auto* nameLabel = new QLabel(ToQString(name), parent);
  auto* kind = new QLabel(ToQString(KindText(parameter, network)), parent);
  value_ = Named(new QLabel(parent), ("Shown_" + name).c_str());
  // Room for "999.9 mohm" without the column moving as the value changes.
  value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(QStringLiteral("999.9 mohm")));
  slider_ = Named(new QSlider(Qt::Horizontal, parent), ("Slider_" + name).c_str());
  slider_->setRange(0, kTuneSliderSteps);
  slider_->setPageStep(kTuneSliderSteps / 50);
  slider_->setMinimumWidth(220);
  entry_ = Named(new QLineEdit(parent), ("Entry_" + name).c_str());
  entry_->setMaximumWidth(entry_->fontMetrics().horizontalAdvance(QStringLiteral("0000.00000")));
  auto* unit = new QLabel(ToQString(PrefixOf(entryPower_) + parameter.Unit), parent);
  lock_ = Named(new QCheckBox(QStringLiteral("Lock"), parent), ("Lock_" + name).c_str());

  int column = 0;
  for (QWidget* cell :
       {static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(kind),
        static_cast<QWidget*>(value_), static_cast<QWidget*>(slider_),
        static_cast<QWidget*>(entry_), static_cast<QWidget*>(unit), static_cast<QWidget*>(lock_)}) {
    grid->addWidget(cell, row, column++);
  }
  Show(ParameterValue(network, parameter));
}

bool ParameterRow::Locked() const {
  return lock_->isChecked();
}

void ParameterRow::Show(double value) {
  value_->setText(ToQString(PrefixedValue(value, parameter_.Unit)));
  const bool sliderBlocked = slider_->blockSignals(true);
  slider_->setValue(SliderPosition(parameter_.Design, value));
  slider_->blockSignals(sliderBlocked);
  const bool entryBlocked = entry_->blockSignals(true);
  entry_->setText(ToQString(PlainNumber(SixDigits(value / std::pow(10.0, entryPower_)))));
  entry_->blockSignals(entryBlocked);
}

ParameterRow::Reading ParameterRow::ReadEntry() const {
  std::string text;
  for (char c : entry_->text().toStdString()) {
    if (c != ' ' && c != '\t') text.push_back(c);
  }
  const double low = parameter_.Design * kTuneLowFactor;
  const double high = parameter_.Design * kTuneHighFactor;
  std::optional<double> value;
  // A plain number is in the box's unit, one with a prefix or the unit word converts into it.
  if (const std::optional<QuantityNumber> number = ReadTyped(text, parameter_.Unit)) {
    value = QuantityValue(*number, entryPower_);
    if (value) *value *= std::pow(10.0, entryPower_);
  }
  if (value && *value >= low * (1 - kRangeSlack) && *value <= high * (1 + kRangeSlack)) {
    return {std::clamp(*value, low, high), {}};
  }
  return {std::nullopt, "\"" + entry_->text().toStdString() + "\" is not a value for " +
                            parameter_.Name + ": type a number of " + PrefixOf(entryPower_) +
                            parameter_.Unit + " from " + PrefixedValue(low, parameter_.Unit) +
                            " to " + PrefixedValue(high, parameter_.Unit) + "."};
}

}  // namespace qelmor
