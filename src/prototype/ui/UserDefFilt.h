// The user-defined prototype window: the instructions, the source list with its status line,
// the entries g0..g(N+1) and "Continue Circuit &Design". It is created anew for each showing;
// its constructor runs the set-up, each event hands the form to one core step and shows it.
#pragma once

#include <QDialog>
#include <array>

#include "model/Dialogs.h"
#include "model/Workspace.h"
#include "prototype/UserDefinedPrototype.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class UserDefFilt : public QDialog {
  Q_OBJECT

 public:
  UserDefFilt(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);

 private:
  // The core's form as the controls show it.
  void ShowForm();
  // The entries' texts as the user left them, into the form.
  void ReadEntries();

  void SourceChosen(int index);
  void SourceTyped();
  void ContinueClicked();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  qelmor::UserDefinedForm form_;

  QPlainTextEdit* UserDefTxt = nullptr;
  QGroupBox* Frame3 = nullptr;
  QComboBox* FilterCombo = nullptr;
  std::array<QLabel*, qelmor::kUserDefinedEntries> gnLabel{};
  std::array<QLineEdit*, qelmor::kUserDefinedEntries> gnTxt{};
  QLineEdit* testbox = nullptr;
  // The layout name "close" would hide QWidget::close(); the objectName keeps it.
  QPushButton* closeButton = nullptr;
};
