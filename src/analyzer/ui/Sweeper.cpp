#include "analyzer/ui/Sweeper.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "analyzer/PlotReadout.h"
#include "analyzer/SParameterFile.h"
#include "analyzer/Simulation.h"
#include "analyzer/SweepCsv.h"
#include "analyzer/ui/AnalyzerFont.h"
#include "analyzer/ui/ChildWindow.h"
#include "analyzer/ui/DeckExport.h"
#include "analyzer/ui/ExportFlow.h"
#include "analyzer/ui/PainterSurface.h"
#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/PictureLayer.h"
#include "analyzer/ui/QtPlotPrinter.h"
#include "microstrip/PhysicalSweep.h"
#include "model/FrequencyWords.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetLook.h"
#include "model/ui/WidgetNames.h"
#include "parts/RealDesign.h"
#include "parts/ui/ComponentsWindow.h"
#include "parts/ui/EnvelopeExport.h"
#include "tune/ui/TuneWindow.h"

namespace {

using qelmor::Named;
using qelmor::ShowComboText;
using qelmor::ToQString;
using qelmor::WordCombo;

// How long a sweep runs before its progress bar moves, in milliseconds.
constexpr qint64 kProgressShownAfterMs = 50;

// 2.7 pixels per unit across the plot's 165 units, so that with the window's font the default
// title fits between the picture's edges; as tall as the settings column beside it.
constexpr QSize kPictureSize(446, 485);

std::string ToStdString(const QString& text) {
  return text.toStdString();
}

}  // namespace

Sweeper::Sweeper(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      dialogs_(dialogs),
      printer_(std::make_unique<qelmor::PagePlotPrinter>()),
      chooseExportPath_(qelmor::SaveDialogChooser(this)),
      choosePicture_(qelmor::SavePictureDialogChooser(this)),
      plotLayer_(std::make_unique<qelmor::PictureLayer>()) {
  setObjectName(QStringLiteral("Sweeper"));
  setWindowTitle(QStringLiteral("NETWORK ANALYZER"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(qelmor::AnalyzerFont());

  BuildMenus();

  auto* settings = new QVBoxLayout;
  settings->addWidget(BuildSimulationRange());
  auto* variablesAndFormat = new QHBoxLayout;
  variablesAndFormat->addWidget(BuildPlotVariables());
  variablesAndFormat->addWidget(BuildPlotFormat());
  settings->addLayout(variablesAndFormat);
  settings->addWidget(BuildXAxisRange());
  settings->addWidget(BuildYAxisRange());
  settings->addStretch();

  P = Named(new qelmor::PictureBox(kPictureSize, qelmor::ScreenLook(font()).Background, this), "P");
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  QSizePolicy keepPlace = ProgressBar1->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  ProgressBar1->setSizePolicy(keepPlace);
  ProgressBar1->setVisible(false);
  // The readout shares the progress bar's row, which is empty but while a sweep runs, so the
  // window keeps its size; it never widens the column however long its text.
  PlotReadout = Named(new QLabel(this), "PlotReadout");
  PlotReadout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  PlotReadout->setIndent(4);
  P->setMouseTracking(true);
  P->installEventFilter(this);

  SweepBtn = Named(new QPushButton(QStringLiteral("&Sweep"), this), "SweepBtn");
  PrintGraphCMD = Named(new QPushButton(QStringLiteral("&Print"), this), "PrintGraphCMD");
  Command4 = Named(new QPushButton(QStringLiteral("&Close"), this), "Command4");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SweepBtn);
  buttons->addWidget(PrintGraphCMD);
  buttons->addWidget(Command4);

  auto* plot = new QVBoxLayout;
  plot->addWidget(P);
  plot->addStretch();
  auto* readoutRow = new QGridLayout;
  readoutRow->addWidget(ProgressBar1, 0, 0);
  readoutRow->addWidget(PlotReadout, 0, 0);
  plot->addLayout(readoutRow);
  plot->addLayout(buttons);

  auto* columns = new QHBoxLayout(this);
  columns->setMenuBar(menuBar_);
  columns->setSizeConstraint(QLayout::SetFixedSize);
  columns->addLayout(settings);
  columns->addLayout(plot);

  LoadDefaults();
  ConnectSettingChanges();

  connect(SweepBtn, &QPushButton::clicked, this, &Sweeper::SweepClicked);
  connect(PrintGraphCMD, &QPushButton::clicked, this, &Sweeper::PrintClicked);
  connect(Command4, &QPushButton::clicked, this, &Sweeper::CloseClicked);
}

Sweeper::~Sweeper() {
  // The tune window goes with the analyzer; its last restore must not reach this half-gone one.
  if (tune_ != nullptr) disconnect(tune_, nullptr, this, nullptr);
}

void Sweeper::setPlotPrinter(std::unique_ptr<qelmor::PlotPrinter> printer) {
  printer_ = std::move(printer);
}

void Sweeper::setExportPathChooser(qelmor::ExportPathChooser chooser) {
  chooseExportPath_ = std::move(chooser);
  choosePicture_ = qelmor::KeepingColours(chooseExportPath_);
  if (components_ != nullptr) components_->setExportPathChooser(chooseExportPath_);
}

void Sweeper::BuildMenus() {
  menuBar_ = qelmor::OwnMenuBar(this);

  auto action = [this](QMenu* menu, const QString& text, const char* name) {
    QAction* entry = menu->addAction(text);
    entry->setObjectName(QString::fromLatin1(name));
    return entry;
  };
  QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
  mnuPrint = action(file, QStringLiteral("&Print"), "mnuPrint");
  mnuExportSParameters =
      action(file, QStringLiteral("&Export S-Parameters..."), "mnuExportSParameters");
  mnuExportData = action(file, QStringLiteral("Export &Data..."), "mnuExportData");
  mnuExportPlot = action(file, QStringLiteral("Export P&lot..."), "mnuExportPlot");
  mnuExportEnvelope = action(file, QStringLiteral("Export En&velope CSV..."), "mnuExportEnvelope");
  mnuExportDeck = action(file, QStringLiteral("Export &ngspice Deck..."), "mnuExportDeck");
  // A Monte Carlo run may end while the window is open.
  connect(file, &QMenu::aboutToShow, this,
          [this] { mnuExportEnvelope->setEnabled(qelmor::HasEnvelope(workspace_)); });
  mnuClose = action(file, QStringLiteral("&Close"), "mnuClose");
  QMenu* view = menuBar_->addMenu(QStringLiteral("&View"));
  mnuSynthesizer = action(view, QStringLiteral("&Synthesizer"), "mnuSynthesizer");
  mnuGroupDelay = action(view, QStringLiteral("&Group Delay..."), "mnuGroupDelay");
  mnuSmithChart = action(view, QStringLiteral("S&mith Chart..."), "mnuSmithChart");
  // Its access key is R: M is the Smith chart's.
  mnuRealization =
      action(view, QStringLiteral("Mic&rostrip Realization"), "mnuMicrostripRealization");
  mnuRealization->setCheckable(true);
  mnuComponents = action(view, QStringLiteral("&Components..."), "mnuComponents");
  mnuTune = action(view, QStringLiteral("&Tune..."), "mnuTune");
  // The realization may be made or made stale while the window is open.
  connect(view, &QMenu::aboutToShow, this, &Sweeper::ShowRealizationState);
  QMenu* options = menuBar_->addMenu(QStringLiteral("&Options"));
  mnuTitle = action(options, QStringLiteral("&Change Plot Title"), "mnuTitle");
  QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
  mnuIntro = action(help, QStringLiteral("&Introduction..."), "mnuIntro");
  mnuAbout = action(help, QStringLiteral("&About Qelmor"), "mnuAbout");

  connect(mnuPrint, &QAction::triggered, this, &Sweeper::PrintClicked);
  const std::array<std::pair<QAction*, qelmor::SweepExport>, 3> exports{{
      {mnuExportSParameters, qelmor::SweepExport::SParameters},
      {mnuExportData, qelmor::SweepExport::Data},
      {mnuExportPlot, qelmor::SweepExport::Plot},
  }};
  for (const auto& [entry, kind] : exports) {
    connect(entry, &QAction::triggered, this, [this, kind] { ExportClicked(kind); });
  }
  connect(mnuExportEnvelope, &QAction::triggered, this, &Sweeper::ExportEnvelopeClicked);
  connect(mnuExportDeck, &QAction::triggered, this,
          [this] { qelmor::ExportNgspiceDeck(chooseExportPath_, workspace_, dialogs_); });
  connect(mnuComponents, &QAction::triggered, this, &Sweeper::ComponentsClicked);
  connect(mnuTune, &QAction::triggered, this, &Sweeper::OpenTune);
  connect(mnuClose, &QAction::triggered, this, &Sweeper::CloseClicked);
  connect(mnuSynthesizer, &QAction::triggered, this, &Sweeper::synthesizerRequested);
  connect(mnuGroupDelay, &QAction::triggered, this, &Sweeper::groupDelayRequested);
  connect(mnuSmithChart, &QAction::triggered, this, &Sweeper::smithChartRequested);
  connect(mnuRealization, &QAction::triggered, this, &Sweeper::RealizationToggled);
  connect(mnuTitle, &QAction::triggered, this, &Sweeper::TitleClicked);
  connect(mnuIntro, &QAction::triggered, this, &Sweeper::introRequested);
  connect(mnuAbout, &QAction::triggered, this, &Sweeper::aboutRequested);
}

std::array<QRadioButton**, qelmor::kSweepPointsOptions.size()> Sweeper::PointsButtons() {
  return {&OptBtn51, &OptBtn101, &OptBtn201, &OptBtn301};
}

QWidget* Sweeper::BuildSimulationRange() {
  auto* group = Named(new QGroupBox(QStringLiteral("Simulation Range"), this), "SimulationRange");
  SimStartFreq = Named(new QLineEdit(group), "SimStartFreq");
  SimStopFreq = Named(new QLineEdit(group), "SimStopFreq");
  SimFreqCombo = WordCombo(group, "SimFreqCombo", qelmor::kFrequencyUnitWords);
  const auto pointsButtons = PointsButtons();
  for (std::size_t i = 0; i < pointsButtons.size(); ++i) {
    const std::string points(qelmor::kSweepPointsOptions[i].Points);
    *pointsButtons[i] = Named(new QRadioButton(QString::fromStdString(points + "pts"), group),
                              ("OptBtn" + points).c_str());
  }

  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Start Freq"), group), 0, 0);
  grid->addWidget(SimStartFreq, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Stop Freq"), group), 1, 0);
  grid->addWidget(SimStopFreq, 1, 1);
  grid->addWidget(SimFreqCombo, 0, 2);
  auto* points = new QHBoxLayout;
  for (QRadioButton* option : {OptBtn51, OptBtn101, OptBtn201, OptBtn301}) {
    points->addWidget(option);
  }
  grid->addLayout(points, 2, 0, 1, 3);

  for (std::size_t i = 0; i < pointsButtons.size(); ++i) {
    const int steps = qelmor::kSweepPointsOptions[i].Steps;
    connect(*pointsButtons[i], &QRadioButton::clicked, this,
            [this, steps] { StepsClicked(steps); });
  }
  return group;
}

QWidget* Sweeper::BuildPlotVariables() {
  auto* group = Named(new QGroupBox(QStringLiteral("Plot Variables"), this), "PlotVariables");
  S11_chkbox = Named(new QCheckBox(QStringLiteral("S11"), group), "S11_chkbox");
  S21_chkbox = Named(new QCheckBox(QStringLiteral("S21"), group), "S21_chkbox");
  S12_chkbox = Named(new QCheckBox(QStringLiteral("S12"), group), "S12_chkbox");
  S22_chkbox = Named(new QCheckBox(QStringLiteral("S22"), group), "S22_chkbox");
  Vgain = Named(new QCheckBox(QStringLiteral("Gv"), group), "Vgain");
  Vgain->setEnabled(false);

  auto* grid = new QGridLayout(group);
  grid->addWidget(S11_chkbox, 0, 0);
  grid->addWidget(S21_chkbox, 0, 1);
  grid->addWidget(S12_chkbox, 1, 0);
  grid->addWidget(S22_chkbox, 1, 1);
  grid->addWidget(Vgain, 2, 0);
  return group;
}

QWidget* Sweeper::BuildPlotFormat() {
  auto* group =
      Named(new QGroupBox(QStringLiteral("Select Plot Format"), this), "SelectPlotFormat");
  MagOption = Named(new QRadioButton(QStringLiteral("Magnitude "), group), "MagOption");
  MagdBOption = Named(new QRadioButton(QStringLiteral("Magnitude in dB "), group), "MagdBOption");
  AngOptBtn = Named(new QRadioButton(QStringLiteral("Angle in deg"), group), "AngOptBtn");
  Option2 = Named(new QRadioButton(QStringLiteral("Smith Chart"), group), "Option2");
  Option2->setEnabled(false);

  auto* column = new QVBoxLayout(group);
  for (QRadioButton* option : {MagOption, MagdBOption, AngOptBtn, Option2}) {
    column->addWidget(option);
  }
  connect(MagOption, &QRadioButton::clicked, this, [this] { FormatClicked("MAG"); });
  connect(MagdBOption, &QRadioButton::clicked, this, [this] { FormatClicked("dB"); });
  connect(AngOptBtn, &QRadioButton::clicked, this, [this] { FormatClicked("ANG"); });
  return group;
}

QWidget* Sweeper::BuildXAxisRange() {
  auto* group =
      Named(new QGroupBox(QStringLiteral("X - Axis Plotting Range"), this), "XAxisPlottingRange");
  StartFreqTextBox = Named(new QLineEdit(group), "StartFreqTextBox");
  StopFreqTextBox = Named(new QLineEdit(group), "StopFreqTextBox");
  FreqCombo = WordCombo(group, "FreqCombo", qelmor::kFrequencyUnitWords);
  GridLineX = Named(new QLineEdit(group), "GridLineX");

  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Start Freq"), group), 0, 0);
  grid->addWidget(StartFreqTextBox, 0, 1);
  grid->addWidget(FreqCombo, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Stop Freq"), group), 1, 0);
  grid->addWidget(StopFreqTextBox, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Number of Grid Lines (0 to 10)"), group), 2, 0, 1, 2);
  grid->addWidget(GridLineX, 2, 2);
  return group;
}

QWidget* Sweeper::BuildYAxisRange() {
  auto* group =
      Named(new QGroupBox(QStringLiteral("Y - Axis Plotting Range"), this), "YAxisPlottingRange");
  MinYtxt = Named(new QLineEdit(group), "MinYtxt");
  MaxYtxt = Named(new QLineEdit(group), "MaxYtxt");
  GridLineY = Named(new QLineEdit(group), "GridLineY");

  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Minimum Y"), group), 0, 0);
  grid->addWidget(MinYtxt, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Maximum Y"), group), 1, 0);
  grid->addWidget(MaxYtxt, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Number of Grid Lines (0 to 10)"), group), 2, 0, 1, 2);
  grid->addWidget(GridLineY, 2, 2);
  return group;
}

void Sweeper::ConnectSettingChanges() {
  for (QLineEdit* field : {SimStartFreq, SimStopFreq, StartFreqTextBox, StopFreqTextBox, GridLineX,
                           MinYtxt, MaxYtxt, GridLineY}) {
    connect(field, &QLineEdit::textChanged, this, &Sweeper::SettingChanged);
  }
  for (QComboBox* combo : {SimFreqCombo, FreqCombo}) {
    connect(combo, &QComboBox::currentTextChanged, this, &Sweeper::SettingChanged);
  }
  const std::array<QCheckBox*, 4> traces{S11_chkbox, S21_chkbox, S12_chkbox, S22_chkbox};
  for (int trace = 0; trace < 4; ++trace) {
    connect(traces[trace], &QCheckBox::toggled, this,
            [this, trace](bool ticked) { TraceToggled(trace, ticked); });
  }
}

void Sweeper::LoadDefaults() {
  ShowForm(qelmor::LoadAnalyzerDefaults(workspace_));
  const std::array<QCheckBox*, 4> traces{S11_chkbox, S21_chkbox, S12_chkbox, S22_chkbox};
  for (int trace = 0; trace < 4; ++trace) {
    traces[trace]->setChecked(workspace_.Analyzer.Traces[trace]);
  }
  ShowSelectedOptions();
  ShowPrintState();
  ShowRealizationState();
  {
    qelmor::PainterSurface surface(P->image(), qelmor::ScreenLook(font()));
    qelmor::DrawAxes(workspace_, surface, qelmor::PlotMedium::Screen);
  }
  P->update();
}

qelmor::AnalyzerForm Sweeper::ReadForm() const {
  qelmor::AnalyzerForm form;
  form.SimStartFreq = ToStdString(SimStartFreq->text());
  form.SimStopFreq = ToStdString(SimStopFreq->text());
  form.SimFreqCombo = ToStdString(SimFreqCombo->currentText());
  form.StartFreqTextBox = ToStdString(StartFreqTextBox->text());
  form.StopFreqTextBox = ToStdString(StopFreqTextBox->text());
  form.FreqCombo = ToStdString(FreqCombo->currentText());
  form.GridLineX = ToStdString(GridLineX->text());
  form.MinYtxt = ToStdString(MinYtxt->text());
  form.MaxYtxt = ToStdString(MaxYtxt->text());
  form.GridLineY = ToStdString(GridLineY->text());
  return form;
}

void Sweeper::ShowForm(const qelmor::AnalyzerForm& form) {
  SimStartFreq->setText(ToQString(form.SimStartFreq));
  SimStopFreq->setText(ToQString(form.SimStopFreq));
  ShowComboText(SimFreqCombo, form.SimFreqCombo);
  StartFreqTextBox->setText(ToQString(form.StartFreqTextBox));
  StopFreqTextBox->setText(ToQString(form.StopFreqTextBox));
  ShowComboText(FreqCombo, form.FreqCombo);
  GridLineX->setText(ToQString(form.GridLineX));
  MinYtxt->setText(ToQString(form.MinYtxt));
  MaxYtxt->setText(ToQString(form.MaxYtxt));
  GridLineY->setText(ToQString(form.GridLineY));
}

void Sweeper::ShowPrintState() {
  const bool enabled = workspace_.Analyzer.PrintEnabled;
  PrintGraphCMD->setEnabled(enabled);
  // The exports keep what Print would print: a sweep of the settings shown.
  for (QAction* entry : {mnuPrint, mnuExportSParameters, mnuExportData, mnuExportPlot}) {
    entry->setEnabled(enabled);
  }
}

void Sweeper::ShowSelectedOptions() {
  // Checking one option of a group clears the others.
  const std::string& plotFormat = workspace_.Analyzer.PlotFormat;
  const std::array<std::pair<QRadioButton*, const char*>, 3> formats{
      {{MagOption, "MAG"}, {MagdBOption, "dB"}, {AngOptBtn, "ANG"}}};
  for (const auto& [option, word] : formats) {
    if (plotFormat == word) option->setChecked(true);
  }
  const auto pointsButtons = PointsButtons();
  for (std::size_t i = 0; i < pointsButtons.size(); ++i) {
    if (workspace_.Sweep.SweepSteps == qelmor::kSweepPointsOptions[i].Steps) {
      (*pointsButtons[i])->setChecked(true);
    }
  }
}

void Sweeper::ShowRealizationState() {
  const qelmor::MicrostripRealization& realization = workspace_.Realization;
  mnuRealization->setEnabled(realization.Realizes(workspace_.Circuit.Elements));
  mnuRealization->setChecked(realization.ShownInAnalyzer);
}

void Sweeper::SweepRealization() {
  if (const std::optional<std::string> problem = qelmor::RunRealizationSweep(workspace_)) {
    dialogs_.ShowMessage(*problem, qelmor::SweepProblemTitle());
  }
}

void Sweeper::SweepRealParts() {
  if (const std::optional<std::string> problem = qelmor::RunRealPartsSweep(workspace_)) {
    dialogs_.ShowMessage(*problem, qelmor::SweepProblemTitle());
  }
}

void Sweeper::ComponentsClicked() {
  if (components_ == nullptr) {
    components_ = new ComponentsWindow(workspace_, dialogs_, this);
    components_->setExportPathChooser(chooseExportPath_);
    connect(components_, &ComponentsWindow::partsChanged, this, &Sweeper::Redraw);
  }
  components_->show();
  components_->raise();
  components_->activateWindow();
}

void Sweeper::OpenTune() {
  // The window's changes are swept at the frequencies of a completed sweep.
  if (!workspace_.Sweep.Completed) SweepClicked();
  if (tune_ == nullptr) {
    tune_ = new TuneWindow(workspace_, dialogs_, this);
    connect(tune_, &TuneWindow::valuesChanged, this, &Sweeper::TuneSweep);
    connect(tune_, &TuneWindow::applied, this, &Sweeper::tuneApplied);
  }
  tune_->show();
  tune_->raise();
  tune_->activateWindow();
}

TuneWindow* Sweeper::tuneWindow() const {
  return tune_;
}

void Sweeper::TuneSweep() {
  if (!workspace_.Sweep.Completed) return;
  qelmor::ClearUpperVectorState();
  if (const std::optional<std::string> problem = qelmor::RunSweep(workspace_, nullptr)) {
    dialogs_.ShowMessage(*problem, qelmor::SweepProblemTitle());
    return;
  }
  SweepRealization();
  SweepRealParts();
  Redraw();
  ShowRealizationState();
}

void Sweeper::ExportEnvelopeClicked() {
  qelmor::ExportEnvelope(workspace_, chooseExportPath_, dialogs_);
}

void Sweeper::RealizationToggled(bool shown) {
  workspace_.Realization.ShownInAnalyzer = shown;
  // Without a completed ideal sweep there is nothing to sweep the copper beside: the next Sweep
  // does it.
  if (workspace_.Sweep.Completed) {
    SweepRealization();
    Redraw();
  }
  ShowRealizationState();
}

void Sweeper::SettingChanged() {
  qelmor::AnalyzerSettingChanged(workspace_.Analyzer);
  ShowPrintState();
}

void Sweeper::TraceToggled(int trace, bool ticked) {
  workspace_.Analyzer.Traces[trace] = ticked;
  SettingChanged();
}

void Sweeper::StepsClicked(int steps) {
  qelmor::SelectSweepSteps(workspace_, steps);
  ShowPrintState();
}

void Sweeper::FormatClicked(const char* plotFormat) {
  qelmor::AnalyzerForm form = ReadForm();
  qelmor::SelectPlotFormat(workspace_, form, plotFormat);
  MinYtxt->setText(ToQString(form.MinYtxt));
  MaxYtxt->setText(ToQString(form.MaxYtxt));
  ShowPrintState();
}

void Sweeper::SweepClicked() {
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setVisible(true);
  const qelmor::AnalyzerForm form = ReadForm();
  // Each new value repaints the bar at once, which would cost a short sweep more than the
  // sweep itself: the bar moves only once the sweep has run long enough to be watched. It
  // stays at 0 until then, so the closing reset to 0 is either shown or changes nothing.
  QElapsedTimer running;
  running.start();
  // The window's last paint, and each of the bar's, may leave the vector registers slowing
  // the sweep.
  auto progress = [this, &running](int value) {
    if (!running.hasExpired(kProgressShownAfterMs)) return;
    ProgressBar1->setValue(value);
    qelmor::ClearUpperVectorState();
  };
  qelmor::ClearUpperVectorState();
  const bool swept = qelmor::SweepClicked(workspace_, dialogs_, form, progress);
  if (swept) {
    // The ideal traces draw whatever the copper's sweep reports.
    SweepRealization();
    SweepRealParts();
    Redraw();
  }
  ShowPrintState();
  ShowRealizationState();
}

void Sweeper::PrintClicked() {
  qelmor::PrintPlot(workspace_, ReadForm(), *printer_, dialogs_);
}

void Sweeper::ExportClicked(qelmor::SweepExport kind) {
  if (kind == qelmor::SweepExport::Plot) {
    const auto target = qelmor::ChoosePictureExport(choosePicture_, workspace_);
    if (!target) return;
    const qelmor::AnalyzerForm form = ReadForm();
    qelmor::ExportPicture(
        *target, {kPictureSize, font()},
        [this, &form](qelmor::Surface& surface, qelmor::PlotMedium medium) {
          qelmor::DrawExportedPlot(workspace_, form, surface, medium);
        },
        dialogs_);
    return;
  }
  const auto path = qelmor::ChooseExportPath(chooseExportPath_, kind, workspace_);
  if (!path) return;
  switch (kind) {
    case qelmor::SweepExport::SParameters:
      qelmor::WriteExportFile(kind, *path, qelmor::BuildSParameterFile(workspace_), dialogs_);
      break;
    case qelmor::SweepExport::Data:
      qelmor::WriteExportFile(kind, *path, qelmor::BuildSweepCsv(workspace_.Sweep), dialogs_);
      break;
    case qelmor::SweepExport::Plot:
      break;
  }
}

void Sweeper::TitleClicked() {
  qelmor::ChangePlotTitle(workspace_.Design.PlotTitle, dialogs_);
  Redraw();
}

void Sweeper::CloseClicked() {
  qelmor::CloseChildWindow(this);
}

bool Sweeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == P) {
    if (event->type() == QEvent::MouseMove) {
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      PlotReadout->setText(
          ToQString(qelmor::PlotReadoutAt(workspace_, at.x(), at.y(), P->width(), P->height())));
    } else if (event->type() == QEvent::Leave) {
      PlotReadout->clear();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Sweeper::Redraw() {
  const qelmor::AnalyzerForm form = ReadForm();
  QRect changed;
  qelmor::RedrawPlotParts(workspace_, form, [this, &changed](const qelmor::PictureParts& parts) {
    changed = plotLayer_->Draw(P->image(), qelmor::ScreenLook(font()), parts);
  });
  P->update(changed);
  emit redrawn();
}
