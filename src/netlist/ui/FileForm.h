// The file dialog: a name box, the files of the current directory that match the pattern, the
// directory list, the drives and the pattern entries. It is created once and kept hidden
// between showings; the core's dialog rules decide what each event does.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <memory>

#include "model/Dialogs.h"
#include "model/FileDialogState.h"

class QAbstractFileIconProvider;
class QCloseEvent;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

class FileForm : public QDialog {
  Q_OBJECT

 public:
  explicit FileForm(QWidget* parent = nullptr);
  ~FileForm() override;

  // Opens the state for a showing, shows it and stays modal until OK accepts a name or the
  // dialog is cancelled; the message boxes of the dialog's rules go to dialogs.
  void ShowModal(qelmor::FileDialogState& state, qelmor::Dialogs& dialogs);

  // Escape is Cancel.
  void reject() override;

 protected:
  // Closing by the frame only hides the dialog, as Cancel does.
  void closeEvent(QCloseEvent* event) override;

 private:
  class PatternFilter;

  void BuildLists();
  void ConnectHandlers();

  void ShowState();
  void ShowDrives();
  void ShowPattern();
  void ShowDirectory();
  // The directory highlighted in the directory list.
  std::filesystem::path HighlightedDirectory() const;

  void DirectoryOpened(const QModelIndex& index);
  void DriveChosen(int index);
  void PatternChosen(int index);
  void OkClicked();
  void CancelClicked();

  // The state and dialogs of the showing under way; none while the dialog is hidden.
  qelmor::FileDialogState* state_ = nullptr;
  qelmor::Dialogs* dialogs_ = nullptr;
  // Set while the window itself moves the directory list's highlight.
  bool showingDirectory_ = false;

  // Both lists' icons; the models only borrow it, and the destructor removes them first.
  std::unique_ptr<QAbstractFileIconProvider> icons_;
  QFileSystemModel* filesModel_ = nullptr;
  PatternFilter* filesFilter_ = nullptr;
  QFileSystemModel* dirsModel_ = nullptr;

  QLabel* Label1 = nullptr;
  QLineEdit* TXT_TextBox = nullptr;
  QListView* FIL_Files = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LAB_CurrentDir = nullptr;
  QTreeView* DIR_Dirs = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* DRV_Drives = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* PatternCombo = nullptr;
  QPushButton* BTN_Ok = nullptr;
  QPushButton* BTN_Cancel = nullptr;
};
