// The realization window: the substrate, the width, gap and length of every section, the copper
// drawn to scale, the models' warnings, the re-centring pass and the layout files.
#pragma once

#include <QDialog>

#include "microstrip/SubstrateEntries.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"
#include "model/ui/SaveDialog.h"

class LayoutView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace qelmor {}  // namespace qelmor

class MicrostripWindow : public QDialog {
  Q_OBJECT

 public:
  // Opens over the workspace's current design (a coupled-line or stepped-impedance one).
  MicrostripWindow(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs,
                   QWidget* parent = nullptr);

  // Replaces the save dialog of Export Layout (the tests answer it).
  void setExportPathChooser(qelmor::ExportPathChooser chooser);

 private:
  QWidget* BuildSubstrateGroup();
  void ShowEntries(const qelmor::SubstrateEntries& entries);
  qelmor::SubstrateEntries ReadEntries() const;
  void PresetChosen(int index);
  void EntryEdited();
  void RealizeClicked();
  void ShowRealization();
  void ShownInAnalyzerToggled(bool shown);
  void ExportClicked();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  qelmor::ExportPathChooser chooseExportPath_;
  bool showingEntries_ = false;

  QComboBox* PresetCombo = nullptr;
  QLineEdit* PermittivityBox = nullptr;
  QLineEdit* HeightBox = nullptr;
  QLineEdit* ThicknessBox = nullptr;
  QLineEdit* LossTangentBox = nullptr;
  QLineEdit* ConductivityBox = nullptr;
  QCheckBox* RecentreCheck = nullptr;
  QPushButton* RealizeBTN = nullptr;
  QTableWidget* SectionTable = nullptr;
  LayoutView* Drawing = nullptr;
  QListWidget* WarningList = nullptr;
  QLabel* CentreLabel = nullptr;
  QLabel* ScaleLabel = nullptr;
  QCheckBox* AnalyzerCheck = nullptr;
  QPushButton* ExportBTN = nullptr;
  QPushButton* CloseBTN = nullptr;
};
