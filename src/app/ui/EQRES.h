// The leading-element dialog: series inductor or shunt capacitor next to the source, offered
// when the source and load resistances are equal. It is kept hidden between showings.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class EQRES : public QDialog {
  Q_OBJECT

 public:
  explicit EQRES(QWidget* parent = nullptr);

  // Shows the dialog modally: 1 or 2 as OK or the last option click chose, 0 when the window
  // was closed with no click in this showing.
  int Choose();
  // Whether the last showing ended by closing the window rather than by OK.
  bool closedByFrame() const { return closedByFrame_; }

  void reject() override;

 private:
  void OkClicked();

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* Series_Inductor_Option = nullptr;
  QRadioButton* Parallel_Capacitor_Option = nullptr;
  QPushButton* OK_EQRES = nullptr;

  int chosen_ = 0;
  bool closedByFrame_ = false;
};
