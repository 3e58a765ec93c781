// The components window: the parts' Q, standard series, tolerances and the Monte Carlo run of
// the analyzer's design, with the yield, the sensitivities and the worst cases it finds.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <thread>

#include "model/Dialogs.h"
#include "model/Network.h"
#include "model/Workspace.h"
#include "parts/ComponentsForm.h"
#include "parts/ui/EnvelopeExport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

class ComponentsWindow : public QDialog {
  Q_OBJECT

 public:
  // Opens over the workspace's current design; the workspace's real parts (Parts) are what it
  // sets, the design itself is never changed.
  ComponentsWindow(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs,
                   QWidget* parent = nullptr);
  // Waits for a Monte Carlo run still going; its result is dropped.
  ~ComponentsWindow() override;

  // Replaces the save dialog of Export Envelope CSV (the tests answer it).
  void setExportPathChooser(qelmor::ExportPathChooser chooser);
  // True while a Monte Carlo run is going.
  bool running() const { return worker_.joinable(); }
  // Closing waits for a run still going and stores its result.
  void done(int result) override;

 signals:
  // The workspace's Parts changed (real design, its sweep, the envelope): the analyzer redraws.
  void partsChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Run;

  QWidget* BuildLosses();
  QWidget* BuildTolerances();
  QWidget* BuildMonteCarlo();
  // The table's rows for the current element list, when it is not the one shown.
  void ShowParts();
  // The rounded column for the series chosen.
  void ShowRounded();
  void PartCellChanged(QTableWidgetItem* item);
  qelmor::ComponentsEntries ReadEntries() const;
  void ShowMaskChoice();
  // Reads the boxes and applies the parts; nothing changes and false after a message.
  bool Apply();
  void ApplyClicked();
  void RunClicked();
  void PollRun();
  void FinishRun();
  void ShowResults();
  void ShowAnalyzerToggled(bool shown);
  void ExportClicked();
  void SetBusy(bool busy);

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  qelmor::ExportPathChooser chooseExportPath_;
  qelmor::Network shownParts_;
  // What the last Apply read, for the results of that design.
  std::optional<qelmor::ComponentsReading> applied_;
  bool fillingTable_ = false;
  std::shared_ptr<Run> run_;
  std::thread worker_;
  QTimer* poll_ = nullptr;

  QLineEdit* InductorQBox = nullptr;
  QLineEdit* CapacitorQBox = nullptr;
  QLineEdit* QHertzBox = nullptr;
  QComboBox* SeriesCombo = nullptr;
  QLineEdit* InductorToleranceBox = nullptr;
  QLineEdit* CapacitorToleranceBox = nullptr;
  QComboBox* DistributionCombo = nullptr;
  QTableWidget* PartTable = nullptr;
  QLineEdit* BoardsBox = nullptr;
  QLineEdit* SeedBox = nullptr;
  QLineEdit* PercentilesBox = nullptr;
  QRadioButton* DesignMaskOption = nullptr;
  QRadioButton* TypedMaskOption = nullptr;
  QLineEdit* PassFromBox = nullptr;
  QLineEdit* PassToBox = nullptr;
  QLineEdit* PassLossBox = nullptr;
  QLineEdit* StopBelowBox = nullptr;
  QLineEdit* StopBelowDbBox = nullptr;
  QLineEdit* StopAboveBox = nullptr;
  QLineEdit* StopAboveDbBox = nullptr;
  QPushButton* ApplyBTN = nullptr;
  QPushButton* RunBTN = nullptr;
  QProgressBar* RunProgress = nullptr;
  QCheckBox* AnalyzerCheck = nullptr;
  QPushButton* ExportBTN = nullptr;
  QPushButton* CloseBTN = nullptr;
  QPlainTextEdit* ResultsText = nullptr;
  QTableWidget* SensitivityTable = nullptr;
  QTableWidget* WorstCaseTable = nullptr;
};
