// The top-C coupled resonator band-pass designer window: band edges, nodal inductances and
// their option, the impedance level of the first resonator, and the netlist of each update.
// Created anew over the workspace for each showing; its events call the core's TopCDesigner.
#pragma once

#include <QDialog>
#include <array>

#include "lumped/TopCDesigner.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TopCBP : public QDialog {
  Q_OBJECT

 public:
  TopCBP(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);

 private:
  // What the controls hold, as the core reads them.
  qelmor::TopCEntries Entries() const;
  // The inductor boxes after an option click or a change of Ls1Txt.
  void FollowInductorOption();
  // Shows and enables the boxes and the line for more than ten resonators.
  void ShowInductorBoxes(const qelmor::TopCEntries& entries);
  void ShowWindowText();
  void UpdateDesign();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  int order_ = 0;

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* F1_TextBox = nullptr;
  QLineEdit* F2_TextBox = nullptr;
  QComboBox* FreqScaleCombo = nullptr;

  QGroupBox* Frame2 = nullptr;
  QComboBox* InductanceCombo = nullptr;
  std::array<QLabel*, qelmor::kTopCInductorBoxes> Ls{};
  std::array<QLineEdit*, qelmor::kTopCInductorBoxes> LsTxt{};
  QLabel* ExtraResonatorsLabel = nullptr;

  QGroupBox* Frame3 = nullptr;
  QRadioButton* EquateInductors = nullptr;
  QRadioButton* SetInductors = nullptr;

  QGroupBox* Frame4 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* NodeImpedTxt = nullptr;
  QLabel* Label4 = nullptr;

  QPushButton* UpDate_Ckt_cmd = nullptr;
  QPushButton* ExitTopCBPF = nullptr;
  QPlainTextEdit* CKTtextbox = nullptr;
};
