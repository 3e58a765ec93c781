// The stepped impedance resonator designer window: the band edges and their unit, the two
// resonator impedances, the resonator summary and the notes, then the netlist of the last
// update. Each showing is a new window, so it always opens with its initial contents.
#pragma once

#include <QDialog>

#include "distributed/SirDesigner.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class SIRF : public QDialog {
  Q_OBJECT

 public:
  // Loads the window over the workspace (OpenSirDesigner); its message boxes go through
  // dialogs.
  SIRF(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);

 private:
  QWidget* BuildParameterFrame();
  QWidget* BuildPropertiesFrame();
  void ShowEntries();
  void ReadEntries();
  void ShowSummary();
  void ShowWindowText();
  void UpdateDesignClicked();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  qelmor::SirDesignerView view_;

  QPlainTextEdit* SIR_TxtBox = nullptr;
  QGroupBox* Frame1 = nullptr;  // "Define Filter Design Parameters..."
  QLabel* Label1 = nullptr;
  QLineEdit* F1_TextBox = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* F2_TextBox = nullptr;
  QComboBox* FreqScaleCombo = nullptr;
  QLabel* Z1Label = nullptr;
  QLineEdit* Z1Txtbox = nullptr;
  QLabel* Z2Label = nullptr;
  QLineEdit* Z2TxtBox = nullptr;
  QLabel* KLabel = nullptr;
  QLabel* K_LblBox = nullptr;
  QLabel* ThetaLabel = nullptr;
  QLabel* ThetaLblBox = nullptr;
  QLabel* FirstSpurLabel = nullptr;
  QLabel* FirstSpurLblBox = nullptr;
  QLabel* SecondSpurLabel = nullptr;
  QLabel* SecondSpurLblBox = nullptr;
  QLabel* ThirdSpurLabel = nullptr;
  QLabel* ThirdSpurLblBox = nullptr;
  QGroupBox* Frame2 = nullptr;  // "Stepped Impedance Resonator  Properties..."
  QLabel* DefinitionLabel = nullptr;
  QLabel* TypeILabel = nullptr;
  QWidget* TypeISketch = nullptr;  // wide ends about a narrow centre line
  QLabel* TypeIILabel = nullptr;
  QWidget* TypeIISketch = nullptr;  // narrow ends about a wide centre line
  QPushButton* UpdateDesignBTN = nullptr;
  QPushButton* MicrostripBTN = nullptr;
  QPushButton* CLOSE_BTN = nullptr;
};
