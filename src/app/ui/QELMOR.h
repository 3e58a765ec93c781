// The general filter design window: response, transformation, terminations, order and netlist
// format; the commands SYNTHESIZE, SIMULATE, SAVE CIRCUIT, PRINT CIRCUIT and QUIT; the report
// box with the netlist. Each handler calls one core procedure and then shows the design state.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "analyzer/ui/ExportFlow.h"
#include "model/Dialogs.h"
#include "model/Printing.h"
#include "model/Workspace.h"

class AboutBox;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class QELMOR : public QWidget {
  Q_OBJECT

 public:
  QELMOR(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);
  ~QELMOR() override;

  // The printer PRINT CIRCUIT and Print Circuit File use; the default printer unless replaced
  // (tests print to a file).
  void setTextPrinter(std::unique_ptr<qelmor::TextPrinter> printer);
  // How Export ngspice Deck... asks for its file; Qt's save dialog unless replaced (tests answer
  // it).
  void setExportPathChooser(qelmor::ExportPathChooser chooser);

  // The window's own menus; inside the frame they take the place of the frame's menu bar.
  QMenuBar* menuBar() const { return menuBar_; }

  // Shows what the design state holds: state box, report box, enabled commands, load box.
  void ShowDesign();

  // The introduction (modal) and the About box (not modal), also asked for by the analyzer.
  void ShowIntroduction();
  void ShowAbout();

 signals:
  // SIMULATE (afresh: any open analyzer is replaced) or View > Network Analyzer (the open one
  // is shown as it is).
  void analyzerRequested(bool afresh);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildStatusRow();
  QWidget* BuildResponseFrame();
  QWidget* BuildTransformationFrame();
  QWidget* BuildFormatFrame();
  QWidget* BuildTerminationBoxes();
  QWidget* BuildCommandButtons();
  void BuildReportBox();
  void ConnectHandlers();

  void SynthesizeClicked();
  void SimulateClicked();
  void SaveClicked();
  void ReportBoxEdited();
  void ReportBoxFocused();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  std::unique_ptr<qelmor::TextPrinter> textPrinter_;
  qelmor::ExportPathChooser chooseExportPath_;
  QPointer<AboutBox> about_;
  bool showingDesign_ = false;
  // The report box lost the focus only because its window was deactivated (a message box or
  // menu opened): the focus coming back is no move of the focus into the box.
  bool reportBoxLeftWithWindow_ = false;

  QMenuBar* menuBar_ = nullptr;
  QAction* mnuFile = nullptr;
  QAction* mnuSaveAs = nullptr;
  QAction* mnuPrintCktFile = nullptr;
  QAction* mnuExportDeck = nullptr;
  QAction* mnuExit = nullptr;
  QAction* mnuView = nullptr;
  QAction* mnuSweeper = nullptr;
  QAction* mnuHelp = nullptr;
  QAction* mnuIntro = nullptr;
  QAction* mnuAboutQelmor = nullptr;

  QLabel* Label4 = nullptr;
  QLineEdit* CodeBox = nullptr;
  QLabel* SourceRes_Label = nullptr;
  QLineEdit* Sresist = nullptr;
  QLabel* LoadRes_Label = nullptr;
  QLineEdit* Lresist = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Forder = nullptr;

  QGroupBox* Frame1 = nullptr;
  QRadioButton* ButterOpt = nullptr;
  QRadioButton* ChebyOpt = nullptr;
  QRadioButton* UserOpt = nullptr;
  QRadioButton* EllipticOpt = nullptr;
  QRadioButton* Option3 = nullptr;

  QGroupBox* Frame3 = nullptr;
  // One option button for each row of kTransformations, in its order.
  std::vector<QRadioButton*> transformationButtons_;

  QGroupBox* Frame2 = nullptr;
  // One option button for each row of kNetlistFormats, in its order.
  std::vector<QRadioButton*> formatButtons_;

  QPlainTextEdit* Text1 = nullptr;
  QPushButton* StartSYN = nullptr;
  QPushButton* Simulate_BTN = nullptr;
  QPushButton* SaveCircuit = nullptr;
  QPushButton* PrintCktCmd = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* Label5 = nullptr;
};
