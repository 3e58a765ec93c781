/*
 * Creates the widgets of one value's row and keeps its label, slider and box in step. The row
 * connects no signals itself: its owner listens to the slider, box and lock, stores the new value
 * in the network and calls Show. The widgets belong to the parent, so the row holds plain pointers
 * that are good only while the parent lives.
 */
#include "tune/ui/ParameterRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <string>

#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"
#include "parts/RoundedParts.h"

namespace qelmor {

ParameterRow::ParameterRow(const TuneParameter& parameter, const Network& network, QWidget* parent,
                           QGridLayout* grid, int row)
    : parameter_(parameter) {
  const std::string& name = parameter.Name;
  auto* nameLabel = new QLabel(ToQString(name), parent);
  auto* kind = new QLabel(ToQString(TuneKindText(parameter, network)), parent);
  value_ = Named(new QLabel(parent), ("Shown_" + name).c_str());
  // Room for "999.9 mohm" without the column moving as the value changes.
  value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(QStringLiteral("999.9 mohm")));
  slider_ = Named(new QSlider(Qt::Horizontal, parent), ("Slider_" + name).c_str());
  slider_->setRange(0, kTuneSliderSteps);
  // A page key moves 20 of the 1000 positions, a ratio of 3^0.02, or about 2.2 %.
  slider_->setPageStep(kTuneSliderSteps / 50);
  slider_->setMinimumWidth(220);
  entry_ = Named(new QLineEdit(parent), ("Entry_" + name).c_str());
  entry_->setMaximumWidth(entry_->fontMetrics().horizontalAdvance(QStringLiteral("0000.00000")));
  auto* unit = new QLabel(ToQString(TuneEntryUnit(parameter)), parent);
  lock_ = Named(new QCheckBox(QStringLiteral("Lock"), parent), ("Lock_" + name).c_str());

  int column = 0;
  // The casts give the braced list a single element type, which the loop needs.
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
  // Slider positions are rounded, so a signal from here would write the rounded value back: the
  // design value sits at position 631, which converts to 1.00008 times the design. The earlier
  // blocking state is restored, not simply cleared, so a caller's own block survives.
  const bool sliderBlocked = slider_->blockSignals(true);
  slider_->setValue(SliderPosition(parameter_.Design, value));
  slider_->blockSignals(sliderBlocked);
  const bool entryBlocked = entry_->blockSignals(true);
  entry_->setText(ToQString(TuneEntryText(parameter_, value)));
  entry_->blockSignals(entryBlocked);
}

TuneEntryReading ParameterRow::ReadEntry() const {
  return ReadTuneEntry(parameter_, entry_->text().toStdString());
}

}  // namespace qelmor
