// The network analyzer window: sweep settings, the plot picture, its printing and the exports of
// the sweep.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Plot.h"
#include "analyzer/SweepExport.h"
#include "analyzer/ui/ExportFlow.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

class ComponentsWindow;
class TuneWindow;
class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qelmor {
class PictureBox;
class PictureLayer;
}  // namespace qelmor

class Sweeper : public QWidget {
  Q_OBJECT

 public:
  Sweeper(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);
  ~Sweeper() override;

  QMenuBar* menuBar() const { return menuBar_; }
  // The printer Print uses; the default printer unless replaced (tests print to a file).
  void setPlotPrinter(std::unique_ptr<qelmor::PlotPrinter> printer);
  // How the exports ask for their file; Qt's save dialog unless replaced (tests answer it). A
  // replaced chooser asks Export Plot only for the file: it keeps the session's colours.
  void setExportPathChooser(qelmor::ExportPathChooser chooser);
  // View > Tune...: sweeps first when nothing is swept yet, then opens the one tune window or
  // raises it.
  void OpenTune();
  // The open tune window, or none.
  TuneWindow* tuneWindow() const;

 signals:
  void synthesizerRequested();
  // The views of the sweep in the View menu: the frame opens them beside the analyzer.
  void groupDelayRequested();
  void smithChartRequested();
  // The plot was drawn afresh from a completed sweep or a new title; the views follow it.
  void redrawn();
  void introRequested();
  void aboutRequested();
  // The tune window's Apply made its values the design: the design window shows the records.
  void tuneApplied();

 protected:
  // The plot's readout follows the mouse over the picture and clears when it leaves.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // The points option buttons in the order of kSweepPointsOptions.
  std::array<QRadioButton**, qelmor::kSweepPointsOptions.size()> PointsButtons();
  QWidget* BuildSimulationRange();
  QWidget* BuildPlotVariables();
  QWidget* BuildPlotFormat();
  QWidget* BuildXAxisRange();
  QWidget* BuildYAxisRange();
  void ConnectSettingChanges();

  void LoadDefaults();
  qelmor::AnalyzerForm ReadForm() const;
  void ShowForm(const qelmor::AnalyzerForm& form);
  void ShowPrintState();
  void ShowSelectedOptions();
  // View > Microstrip Realization: enabled while the realization realizes the elements, checked
  // while it is shown.
  void ShowRealizationState();

  void SettingChanged();
  void TraceToggled(int trace, bool ticked);
  void StepsClicked(int steps);
  void FormatClicked(const char* plotFormat);
  void SweepClicked();
  // Sweeps the copper at the ideal sweep's frequencies; a problem shows the sweep's message box.
  void SweepRealization();
  void RealizationToggled(bool shown);
  // Sweeps the real parts at the ideal sweep's frequencies; a problem shows the sweep's message.
  void SweepRealParts();
  // View > Components...: opens the one components window, or raises it.
  void ComponentsClicked();
  // The tune window's values: swept at the last sweep's frequencies and drawn.
  void TuneSweep();
  void ExportEnvelopeClicked();
  void PrintClicked();
  void ExportClicked(qelmor::SweepExport kind);
  void TitleClicked();
  void CloseClicked();
  void Redraw();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  std::unique_ptr<qelmor::PlotPrinter> printer_;
  qelmor::ExportPathChooser chooseExportPath_;
  qelmor::PictureExportChooser choosePicture_;
  // The plot's axes and legend, drawn again only when they change.
  std::unique_ptr<qelmor::PictureLayer> plotLayer_;

  QMenuBar* menuBar_ = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuExportSParameters = nullptr;
  QAction* mnuExportData = nullptr;
  QAction* mnuExportPlot = nullptr;
  QAction* mnuExportEnvelope = nullptr;
  QAction* mnuExportDeck = nullptr;
  QAction* mnuClose = nullptr;
  QAction* mnuSynthesizer = nullptr;
  QAction* mnuGroupDelay = nullptr;
  QAction* mnuSmithChart = nullptr;
  QAction* mnuRealization = nullptr;
  QAction* mnuComponents = nullptr;
  QAction* mnuTune = nullptr;
  QAction* mnuTitle = nullptr;
  QAction* mnuIntro = nullptr;
  QAction* mnuAbout = nullptr;

  QLineEdit* SimStartFreq = nullptr;
  QLineEdit* SimStopFreq = nullptr;
  QComboBox* SimFreqCombo = nullptr;
  QRadioButton* OptBtn51 = nullptr;
  QRadioButton* OptBtn101 = nullptr;
  QRadioButton* OptBtn201 = nullptr;
  QRadioButton* OptBtn301 = nullptr;
  QCheckBox* S11_chkbox = nullptr;
  QCheckBox* S21_chkbox = nullptr;
  QCheckBox* S12_chkbox = nullptr;
  QCheckBox* S22_chkbox = nullptr;
  QCheckBox* Vgain = nullptr;
  QRadioButton* MagOption = nullptr;
  QRadioButton* MagdBOption = nullptr;
  QRadioButton* AngOptBtn = nullptr;
  QRadioButton* Option2 = nullptr;
  QLineEdit* StartFreqTextBox = nullptr;
  QLineEdit* StopFreqTextBox = nullptr;
  QComboBox* FreqCombo = nullptr;
  QLineEdit* GridLineX = nullptr;
  QLineEdit* MinYtxt = nullptr;
  QLineEdit* MaxYtxt = nullptr;
  QLineEdit* GridLineY = nullptr;
  qelmor::PictureBox* P = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  // The frequency and the traces' values at the sweep point under the mouse.
  QLabel* PlotReadout = nullptr;
  QPushButton* SweepBtn = nullptr;
  QPushButton* PrintGraphCMD = nullptr;
  QPushButton* Command4 = nullptr;
  QPointer<ComponentsWindow> components_;
  QPointer<TuneWindow> tune_;
};
