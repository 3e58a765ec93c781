// The Chebyshev ripple dialog: the pass-band ripple and what 1 rad/s stands for. It is kept
// hidden between showings, so the last ripple and mode carry over to the next run.
#pragma once

#include <QDialog>

#include "model/Dialogs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ChebyBW : public QDialog {
  Q_OBJECT

 public:
  explicit ChebyBW(QWidget* parent = nullptr);

  // Shows the dialog modally with whatever it holds and answers what it holds when hidden.
  qelmor::RippleAnswer Ask();
  // Whether the last showing ended by closing the window rather than by a button.
  bool closedByFrame() const { return closedByFrame_; }

  void reject() override;

 private:
  qelmor::RippleAnswer Contents() const;

  QLabel* Label1 = nullptr;
  QLineEdit* RippleTxtBox = nullptr;
  QGroupBox* Frame2 = nullptr;
  QRadioButton* RippleBandOptBtn = nullptr;
  QRadioButton* Three3dBbandOptBtn = nullptr;
  QPushButton* OK_BTN = nullptr;
  QPushButton* CLOSE_BTN = nullptr;

  bool closedByFrame_ = false;
};
