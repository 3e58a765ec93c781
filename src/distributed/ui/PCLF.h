// The parallel coupled line designer window: the band edges and their unit, and the netlist of
// the last update. Each showing is a new window, so it always opens with its initial contents.
#pragma once

#include <QDialog>

#include "lumped/BandDesignerRules.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class PCLF : public QDialog {
  Q_OBJECT

 public:
  // Loads the window over the workspace (OpenCoupledLineDesigner); its message boxes go
  // through dialogs.
  PCLF(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);

 private:
  QWidget* BuildBandEdgeFrame();
  void ShowBoxes(const qelmor::BandEdgeBoxes& boxes);
  qelmor::BandEdgeBoxes ReadBoxes() const;
  void ShowWindowText();
  void UpdateDesignClicked();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;

  QPlainTextEdit* PCLFILT_TxtBox = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* F1_TextBox = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* F2_TextBox = nullptr;
  QComboBox* FreqScaleCombo = nullptr;
  QPushButton* UpdateDesignBTN = nullptr;
  QPushButton* MicrostripBTN = nullptr;
  QPushButton* CLOSE_BTN = nullptr;
};
