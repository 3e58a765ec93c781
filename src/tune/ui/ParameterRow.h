// One tunable value's row of the tune window: its name, kind and value, a slider over the tune
// range on a logarithmic scale, a box to type the value in and the optimizer's lock.
#pragma once

#include "model/Network.h"
#include "tune/TuneEntry.h"
#include "tune/TuneParameters.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

namespace qelmor {

class ParameterRow {
 public:
  // The row's widgets, children of `parent`, in the columns of `grid` at `row`.
  ParameterRow(const TuneParameter& parameter, const Network& network, QWidget* parent,
               QGridLayout* grid, int row);

  const TuneParameter& Parameter() const { return parameter_; }
  QSlider* Slider() const { return slider_; }
  QLineEdit* Entry() const { return entry_; }
  QCheckBox* Lock() const { return lock_; }
  bool Locked() const;

  // Shows a value in the label, the slider and the box without their signals.
  void Show(double value);

  // The box's value in base units, or the message that refuses it.
  TuneEntryReading ReadEntry() const;

 private:
  TuneParameter parameter_;
  QLabel* value_ = nullptr;
  QSlider* slider_ = nullptr;
  QLineEdit* entry_ = nullptr;
  QCheckBox* lock_ = nullptr;
};

}  // namespace qelmor
