/*
 * Lets the user set losses, tolerances and standard values for a design's parts and shows what
 * they do to it. Apply reads the widgets into entries, has them checked, puts the real parts into
 * the workspace and keeps the reading in applied_, from which the results and the Monte Carlo run
 * draw their settings. A run works on its own copy in a worker thread; a timer on the window's
 * thread polls it, and FinishRun joins the worker before it touches the outcome. The workspace can
 * change while the window is open, so the part table, the mask choice and a finished run are
 * compared with the current design before use.
 */
#include "parts/ui/ComponentsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/Simulation.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"
#include "parts/ESeries.h"
#include "parts/MonteCarlo.h"
#include "parts/PartLosses.h"
#include "parts/PassBandEdges.h"
#include "parts/RoundedParts.h"
#include "parts/Sensitivity.h"

namespace {

using qelmor::Named;
using qelmor::ToQString;

constexpr const char* kTitle = "Components";
// How often a running Monte Carlo run's progress is shown, in milliseconds.
constexpr int kPollMs = 50;

// The column order of the part table, which the header labels in the constructor must follow;
// kPartColumns is last and so gives their number.
enum PartColumn { kPartName, kPartValue, kPartRounded, kPartQ, kPartTolerance, kPartColumns };
// Data kept in a row's name cell: the element's index and whether the part is an inductance.
// PartCellChanged and ReadEntries find the part through these and not through the text shown.
constexpr int kElementRole = Qt::UserRole;
constexpr int kInductanceRole = Qt::UserRole + 1;

constexpr const char* kNone = "None";

std::string Text(const QLineEdit* box) {
  return box->text().toStdString();
}

// A cell that was not given an item reads as empty text, the same as a cell the user left blank.
QString CellText(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item != nullptr ? item->text() : QString();
}

// Taking away just the editable flag leaves the cell selectable and enabled. The caller hands the
// item to a table, which then owns it.
QTableWidgetItem* ReadOnlyCell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// A caption and its box on each row of the grid from its first line on, the box spanning
// `span` columns; returns the next free line.
struct CaptionedBox {
  const char* Caption;
  QWidget* Box;
};
// Captions go in column 0 and boxes in column 1. The buddy makes the letter after "&" in a caption
// move the focus to its box, which a plain label cannot do. With four rows the result is 4, the
// line where BuildLosses puts its note.
int AddCaptionedRows(QGridLayout* grid, QWidget* group, std::initializer_list<CaptionedBox> rows,
                     int span = 1) {
  int line = 0;
  for (const CaptionedBox& row : rows) {
    auto* caption = new QLabel(QString::fromLatin1(row.Caption), group);
    caption->setBuddy(row.Box);
    grid->addWidget(caption, line, 0);
    grid->addWidget(row.Box, line, 1, 1, span);
    ++line;
  }
  return line;
}

QTableWidget* ResultTable(QWidget* parent, const char* name) {
  auto* table = Named(new QTableWidget(0, 0, parent), name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

}  // namespace

// What a Monte Carlo run shares between its worker and the window.
struct ComponentsWindow::Run {
  std::atomic<int> Percent{0};
  std::atomic<bool> Finished{false};
  qelmor::MonteCarloOutcome Outcome;
  // The design and real list the run was started for.
  qelmor::Network Source, Real;
};

ComponentsWindow::ComponentsWindow(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workspace_(workspace),
      dialogs_(dialogs),
      chooseExportPath_(qelmor::SaveDialogChooser(this)) {
  setObjectName(QStringLiteral("ComponentsWindow"));
  setWindowTitle(QString::fromLatin1(kTitle));
  // The window does not block the others, so the design can be replaced while it is open or while
  // a run is under way; Apply and FinishRun allow for that.
  setModal(false);

  PartTable = Named(new QTableWidget(0, kPartColumns, this), "PartTable");
  PartTable->setHorizontalHeaderLabels({"Part", "Value", "Rounded", "Q", "+-%"});
  PartTable->setSelectionMode(QAbstractItemView::SingleSelection);
  PartTable->verticalHeader()->hide();
  PartTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  PartTable->horizontalHeader()->setStretchLastSection(true);
  // Every column of a usual row without the table's own scroll bar.
  PartTable->setMinimumWidth(
      PartTable->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('0'))));

  ApplyBTN = Named(new QPushButton(QStringLiteral("&Apply"), this), "ApplyBTN");
  ApplyBTN->setDefault(true);
  RunBTN = Named(new QPushButton(QStringLiteral("&Run Monte Carlo"), this), "RunBTN");
  RunProgress = Named(new QProgressBar(this), "RunProgress");
  RunProgress->setRange(0, 100);
  RunProgress->setValue(0);
  // Keeps the bar's room in the button row while it is hidden, so the buttons do not jump when a
  // run starts or ends.
  QSizePolicy keepPlace = RunProgress->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  RunProgress->setSizePolicy(keepPlace);
  RunProgress->setVisible(false);
  AnalyzerCheck =
      Named(new QCheckBox(QStringLiteral("Show in the ana&lyzer"), this), "AnalyzerCheck");
  ExportBTN = Named(new QPushButton(QStringLiteral("E&xport Envelope CSV..."), this), "ExportBTN");
  CloseBTN = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseBTN");
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press the one
  // with the focus. Turning that off leaves Enter to Apply and keeps it from starting a run or
  // closing the window.
  for (QPushButton* button : {RunBTN, ExportBTN, CloseBTN}) button->setAutoDefault(false);

  ResultsText = Named(new QPlainTextEdit(this), "ResultsText");
  ResultsText->setReadOnly(true);
  ResultsText->setMinimumHeight(ResultsText->fontMetrics().height() * 7);
  // Wide enough for the yield's line and a rounding report's.
  ResultsText->setMinimumWidth(
      ResultsText->fontMetrics().horizontalAdvance(QString(62, QLatin1Char('0'))));
  SensitivityTable = ResultTable(this, "SensitivityTable");
  WorstCaseTable = ResultTable(this, "WorstCaseTable");

  auto* settings = new QVBoxLayout;
  // The three Build methods create the boxes as well as their groups, so they must come before the
  // entries are written and before ShowParts and ShowMaskChoice, which use SeriesCombo and the
  // mask options.
  settings->addWidget(BuildLosses());
  settings->addWidget(BuildTolerances());
  settings->addWidget(BuildMonteCarlo());
  settings->addStretch();

  auto* partsColumn = new QVBoxLayout;
  partsColumn->addWidget(new QLabel(QStringLiteral("Parts (Q and +-% empty: the kind's)"), this));
  partsColumn->addWidget(PartTable, 1);

  auto* results = new QVBoxLayout;
  results->addWidget(new QLabel(QStringLiteral("Results"), this));
  results->addWidget(ResultsText, 1);
  results->addWidget(
      new QLabel(QStringLiteral("Sensitivities at the pass-band edges (dB per %)"), this));
  results->addWidget(SensitivityTable, 1);
  results->addWidget(new QLabel(QStringLiteral("Worst cases at the pass-band edges"), this));
  results->addWidget(WorstCaseTable);

  auto* top = new QHBoxLayout;
  top->addLayout(settings);
  top->addLayout(partsColumn, 1);
  top->addLayout(results, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ApplyBTN);
  buttons->addWidget(RunBTN);
  buttons->addWidget(RunProgress, 1);
  buttons->addWidget(AnalyzerCheck);
  buttons->addWidget(ExportBTN);
  buttons->addWidget(CloseBTN);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);

  // The boxes as a new window shows them over this design.
  const qelmor::ComponentsEntries entries = qelmor::InitialEntries(workspace_);
  InductorQBox->setText(ToQString(entries.InductorQ));
  CapacitorQBox->setText(ToQString(entries.CapacitorQ));
  QHertzBox->setText(ToQString(entries.QHertz));
  InductorToleranceBox->setText(ToQString(entries.InductorTolerance));
  CapacitorToleranceBox->setText(ToQString(entries.CapacitorTolerance));
  BoardsBox->setText(ToQString(entries.Boards));
  SeedBox->setText(ToQString(entries.Seed));
  PercentilesBox->setText(ToQString(entries.Percentiles));
  AnalyzerCheck->setChecked(workspace_.Parts.ShownInAnalyzer);
  ShowParts();
  ShowMaskChoice();
  ShowResults();

  // The signals are connected after the first fill, so setting the check box and the tables above
  // does not call the slots or emit partsChanged from the constructor.
  connect(SeriesCombo, &QComboBox::currentIndexChanged, this, &ComponentsWindow::ShowRounded);
  connect(PartTable, &QTableWidget::itemChanged, this, &ComponentsWindow::PartCellChanged);
  // The two options exclude each other within their group, so this one's signal reports a change
  // in either direction and the other needs no connection.
  connect(TypedMaskOption, &QRadioButton::toggled, this, &ComponentsWindow::ShowMaskChoice);
  connect(ApplyBTN, &QPushButton::clicked, this, &ComponentsWindow::ApplyClicked);
  connect(RunBTN, &QPushButton::clicked, this, &ComponentsWindow::RunClicked);
  connect(AnalyzerCheck, &QCheckBox::toggled, this, &ComponentsWindow::ShowAnalyzerToggled);
  connect(ExportBTN, &QPushButton::clicked, this, &ComponentsWindow::ExportClicked);
  connect(CloseBTN, &QPushButton::clicked, this, &QDialog::accept);
  connect(poll_, &QTimer::timeout, this, &ComponentsWindow::PollRun);
}

ComponentsWindow::~ComponentsWindow() {
  // A std::thread that is destroyed while joinable ends the program. This only waits for the
  // worker: no result is stored and no message is shown, unlike in FinishRun.
  if (worker_.joinable()) worker_.join();
}

void ComponentsWindow::setExportPathChooser(qelmor::ExportPathChooser chooser) {
  chooseExportPath_ = std::move(chooser);
}

// The Close button arrives here through accept, and Escape or the title bar through reject. A run
// still going is waited for, since nothing here cancels it, and its result is then stored or
// dropped by the usual rules before the dialog closes.
void ComponentsWindow::done(int result) {
  if (worker_.joinable()) FinishRun();
  QDialog::done(result);
}

void ComponentsWindow::showEvent(QShowEvent* event) {
  // The analyzer may hold another design since the window was last shown.
  ShowParts();
  ShowMaskChoice();
  ShowResults();
  QDialog::showEvent(event);
}

QWidget* ComponentsWindow::BuildLosses() {
  auto* group = Named(new QGroupBox(QStringLiteral("Losses and standard values"), this), "Losses");
  InductorQBox = Named(new QLineEdit(group), "InductorQBox");
  CapacitorQBox = Named(new QLineEdit(group), "CapacitorQBox");
  QHertzBox = Named(new QLineEdit(group), "QHertzBox");
  SeriesCombo = Named(new QComboBox(group), "SeriesCombo");
  SeriesCombo->addItem(QString::fromLatin1(kNone));
  // The item texts are the series' own names, and ShowRounded and ReadEntries read the choice back
  // as text. The order of the items therefore carries no meaning, except that the first one,
  // "None", is the choice a new window starts with.
  for (qelmor::ESeries series : qelmor::kEverySeries) {
    SeriesCombo->addItem(ToQString(qelmor::SeriesName(series)));
  }
  auto* grid = new QGridLayout(group);
  const int line = AddCaptionedRows(grid, group,
                                    {{"&Inductor Q", InductorQBox},
                                     {"Capacitor &Q", CapacitorQBox},
                                     {"a&t", QHertzBox},
                                     {"&Standard values", SeriesCombo}});
  // What a Q means here, under the boxes that set it.
  auto* model = Named(new QLabel(QString::fromLatin1(qelmor::kLossModelText), group), "LossModel");
  model->setWordWrap(true);
  grid->addWidget(model, line, 0, 1, 2);
  return group;
}

QWidget* ComponentsWindow::BuildTolerances() {
  auto* group = Named(new QGroupBox(QStringLiteral("Tolerances"), this), "Tolerances");
  InductorToleranceBox = Named(new QLineEdit(group), "InductorToleranceBox");
  CapacitorToleranceBox = Named(new QLineEdit(group), "CapacitorToleranceBox");
  DistributionCombo = Named(new QComboBox(group), "DistributionCombo");
  // ReadEntries takes index 1 as Gaussian, so the order of these two items must stay.
  DistributionCombo->addItems({"Uniform", "Gaussian (3 sigma)"});
  auto* grid = new QGridLayout(group);
  AddCaptionedRows(grid, group,
                   {{"I&nductors +-%", InductorToleranceBox},
                    {"Capacit&ors +-%", CapacitorToleranceBox},
                    {"&Distribution", DistributionCombo}});
  return group;
}

QWidget* ComponentsWindow::BuildMonteCarlo() {
  auto* group = Named(new QGroupBox(QStringLiteral("Monte Carlo"), this), "MonteCarlo");
  BoardsBox = Named(new QLineEdit(group), "BoardsBox");
  SeedBox = Named(new QLineEdit(group), "SeedBox");
  PercentilesBox = Named(new QLineEdit(group), "PercentilesBox");
  DesignMaskOption =
      Named(new QRadioButton(QStringLiteral("The design's &mask"), group), "DesignMaskOption");
  TypedMaskOption =
      Named(new QRadioButton(QStringLiteral("T&yped limits"), group), "TypedMaskOption");
  PassFromBox = Named(new QLineEdit(group), "PassFromBox");
  PassToBox = Named(new QLineEdit(group), "PassToBox");
  PassLossBox = Named(new QLineEdit(group), "PassLossBox");
  StopBelowBox = Named(new QLineEdit(group), "StopBelowBox");
  StopBelowDbBox = Named(new QLineEdit(group), "StopBelowDbBox");
  StopAboveBox = Named(new QLineEdit(group), "StopAboveBox");
  StopAboveDbBox = Named(new QLineEdit(group), "StopAboveDbBox");

  auto* grid = new QGridLayout(group);
  // The boxes span three columns because the typed limits below need four: a caption and a box,
  // twice over. The returned line is 3, where the two mask options go.
  int line = AddCaptionedRows(
      grid, group, {{"&Boards", BoardsBox}, {"S&eed", SeedBox}, {"&Percentiles", PercentilesBox}},
      3);
  grid->addWidget(DesignMaskOption, line, 0, 1, 2);
  grid->addWidget(TypedMaskOption, line, 2, 1, 2);
  ++line;
  // The typed limits: pass band from, to and its most loss; each stop band's edge and least
  // attenuation.
  grid->addWidget(new QLabel(QStringLiteral("Pass band"), group), line, 0);
  grid->addWidget(PassFromBox, line, 1);
  grid->addWidget(new QLabel(QStringLiteral("to"), group), line, 2);
  grid->addWidget(PassToBox, line, 3);
  ++line;
  grid->addWidget(new QLabel(QStringLiteral("most loss dB"), group), line, 2);
  grid->addWidget(PassLossBox, line, 3);
  ++line;
  grid->addWidget(new QLabel(QStringLiteral("Stop below"), group), line, 0);
  grid->addWidget(StopBelowBox, line, 1);
  grid->addWidget(new QLabel(QStringLiteral("least dB"), group), line, 2);
  grid->addWidget(StopBelowDbBox, line, 3);
  ++line;
  grid->addWidget(new QLabel(QStringLiteral("Stop above"), group), line, 0);
  grid->addWidget(StopAboveBox, line, 1);
  grid->addWidget(new QLabel(QStringLiteral("least dB"), group), line, 2);
  grid->addWidget(StopAboveDbBox, line, 3);
  // The width of a long frequency such as "000.000MHz" in the box's own font, so the least width
  // follows the user's font size.
  const int boxWidth = PassFromBox->fontMetrics().horizontalAdvance(QStringLiteral("000.000MHz"));
  for (QLineEdit* box : {PassFromBox, PassToBox, PassLossBox, StopBelowBox, StopBelowDbBox,
                         StopAboveBox, StopAboveDbBox}) {
    box->setMinimumWidth(boxWidth);
  }
  return group;
}

void ComponentsWindow::ShowParts() {
  const qelmor::Network& elements = workspace_.Circuit.Elements;
  // An unchanged list keeps its rows, and with them the Qs and tolerances typed into them; without
  // this, showing the window again or pressing Apply would wipe them. A list without parts has no
  // rows and is filled again each time, which loses nothing.
  if (elements == shownParts_ && PartTable->rowCount() > 0) return;
  shownParts_ = elements;
  const std::vector<qelmor::PartReference> parts = qelmor::PartsOf(elements);
  // Filling the cells emits itemChanged just as typing does. The flag makes PartCellChanged ignore
  // those signals, and it must be lowered again before the user edits.
  fillingTable_ = true;
  // A new list starts with empty own Qs and tolerances.
  PartTable->setRowCount(0);
  PartTable->setRowCount(static_cast<int>(parts.size()));
  for (int r = 0; r < static_cast<int>(parts.size()); ++r) {
    const qelmor::PartReference& part = parts[static_cast<std::size_t>(r)];
    const double value =
        qelmor::PartValue(elements[static_cast<std::size_t>(part.Element)], part.Value);
    auto* name = ReadOnlyCell(ToQString(part.Name));
    // Several rows can carry the same element index: a four-element arm fills four rows, two of
    // them inductances.
    name->setData(kElementRole, part.Element);
    name->setData(kInductanceRole, part.Inductance());
    PartTable->setItem(r, kPartName, name);
    PartTable->setItem(r, kPartValue,
                       ReadOnlyCell(ToQString(qelmor::PrefixedValue(value, part.Unit()))));
    PartTable->setItem(r, kPartRounded, ReadOnlyCell(QString()));
    for (int column : {kPartQ, kPartTolerance}) {
      PartTable->setItem(r, column, new QTableWidgetItem(QString()));
    }
  }
  fillingTable_ = false;
  // The rounded column was left empty above. This call comes after the flag is lowered because
  // ShowRounded raises and lowers it itself.
  ShowRounded();
}

void ComponentsWindow::ShowRounded() {
  const std::optional<qelmor::ESeries> series =
      qelmor::SeriesOfName(SeriesCombo->currentText().toStdString());
  // Works from shownParts_, the list the rows were made from, and not from the workspace, which
  // may already hold another design. PartsOf gives the same order for the same list, so row r and
  // part r belong together.
  const std::vector<qelmor::PartReference> parts = qelmor::PartsOf(shownParts_);
  fillingTable_ = true;
  for (int r = 0; r < static_cast<int>(parts.size()) && r < PartTable->rowCount(); ++r) {
    const qelmor::PartReference& part = parts[static_cast<std::size_t>(r)];
    const double value =
        qelmor::PartValue(shownParts_[static_cast<std::size_t>(part.Element)], part.Value);
    PartTable->item(r, kPartRounded)
        ->setText(series ? ToQString(qelmor::PrefixedValue(qelmor::RoundToSeries(value, *series),
                                                           part.Unit()))
                         : QStringLiteral("-"));
  }
  fillingTable_ = false;
}

void ComponentsWindow::PartCellChanged(QTableWidgetItem* item) {
  if (fillingTable_) return;
  const int column = item->column();
  // The other columns are read-only and are filled by the window itself; there is nothing to pass
  // on from them.
  if (column != kPartQ && column != kPartTolerance) return;
  // A Q holds for every part of its kind in the element, a tolerance for every part of it.
  const QTableWidgetItem* source = PartTable->item(item->row(), kPartName);
  if (source == nullptr) return;
  const int element = source->data(kElementRole).toInt();
  const bool inductance = source->data(kInductanceRole).toBool();
  // Writing to the sibling cells would call this slot again for each of them; the flag stops that
  // after the first level.
  fillingTable_ = true;
  for (int r = 0; r < PartTable->rowCount(); ++r) {
    const QTableWidgetItem* name = PartTable->item(r, kPartName);
    if (r == item->row() || name == nullptr || name->data(kElementRole).toInt() != element) {
      continue;
    }
    // In a four-element arm a Q typed beside the first inductance is copied to the second
    // inductance but not to the two capacitances, while a tolerance goes to the other three rows.
    // Clearing a cell clears the same siblings.
    if (column == kPartQ && name->data(kInductanceRole).toBool() != inductance) continue;
    PartTable->item(r, column)->setText(item->text());
  }
  fillingTable_ = false;
}

// Collects the widgets as text without judging it; ReadComponents does the checking. A shared Q or
// tolerance therefore appears once for each row of its element, with the same text, because
// PartCellChanged keeps the rows alike.
qelmor::ComponentsEntries ComponentsWindow::ReadEntries() const {
  qelmor::ComponentsEntries e;
  e.InductorQ = Text(InductorQBox);
  e.CapacitorQ = Text(CapacitorQBox);
  e.QHertz = Text(QHertzBox);
  e.Series = SeriesCombo->currentText().toStdString();
  e.InductorTolerance = Text(InductorToleranceBox);
  e.CapacitorTolerance = Text(CapacitorToleranceBox);
  e.Gaussian = DistributionCombo->currentIndex() == 1;
  for (int r = 0; r < PartTable->rowCount(); ++r) {
    const QTableWidgetItem* name = PartTable->item(r, kPartName);
    if (name == nullptr) continue;
    e.Parts.push_back({name->data(kElementRole).toInt(), name->data(kInductanceRole).toBool(),
                       name->text().toStdString(), CellText(PartTable, r, kPartQ).toStdString(),
                       CellText(PartTable, r, kPartTolerance).toStdString()});
  }
  e.Boards = Text(BoardsBox);
  e.Seed = Text(SeedBox);
  e.Percentiles = Text(PercentilesBox);
  e.DesignsMask = DesignMaskOption->isChecked();
  // The braces fill the typed limits by position: pass band from, to and loss, then the edge and
  // dB below, then the edge and dB above. The order must match the declaration of TypedMaskTexts.
  e.Typed = {Text(PassFromBox),    Text(PassToBox),    Text(PassLossBox),   Text(StopBelowBox),
             Text(StopBelowDbBox), Text(StopAboveBox), Text(StopAboveDbBox)};
  return e;
}

// Brings the two mask options and the typed boxes in line with the design and with a run under
// way. It is called when the window is built or shown, when the choice changes and when a run
// starts or ends.
void ComponentsWindow::ShowMaskChoice() {
  const bool hasMask = !workspace_.Circuit.Mask.Empty();
  DesignMaskOption->setEnabled(hasMask && !running());
  // A design without a mask cannot be judged by one, so the choice moves to the typed limits. Once
  // the signal is connected, setChecked calls this method again from within; that inner call finds
  // a valid choice and goes no deeper.
  if (!hasMask && DesignMaskOption->isChecked()) TypedMaskOption->setChecked(true);
  if (!DesignMaskOption->isChecked() && !TypedMaskOption->isChecked()) {
    (hasMask ? DesignMaskOption : TypedMaskOption)->setChecked(true);
  }
  const bool typed = TypedMaskOption->isChecked() && !running();
  for (QLineEdit* box : {PassFromBox, PassToBox, PassLossBox, StopBelowBox, StopBelowDbBox,
                         StopAboveBox, StopAboveDbBox}) {
    box->setEnabled(typed);
  }
}

bool ComponentsWindow::Apply() {
  // The design may have been replaced since the table was filled. Refilling it first keeps Qs
  // typed for the old list from being read as those of elements with the same index in the new
  // one.
  ShowParts();
  qelmor::ComponentsReading reading =
      qelmor::ReadComponents(ReadEntries(), workspace_.Circuit.Mask);
  if (reading.Problem) {
    dialogs_.ShowMessage(*reading.Problem, kTitle);
    return false;
  }
  const std::optional<std::string> problem = qelmor::ApplyRealParts(workspace_, reading.Parts);
  if (!workspace_.Parts.Belongs(workspace_.Circuit.Elements)) {
    // The parts were refused: nothing changed.
    if (problem) dialogs_.ShowMessage(*problem, kTitle);
    return false;
  }
  applied_ = std::move(reading);
  workspace_.Parts.ShownInAnalyzer = true;
  {
    // The box is set to match the workspace, not clicked. Without the blocker its toggled signal
    // would emit partsChanged here, before the results are shown and in addition to the emit
    // below.
    const QSignalBlocker quiet(AnalyzerCheck);
    AnalyzerCheck->setChecked(true);
  }
  ShowResults();
  emit partsChanged();
  // The real list cannot be swept: the analyzer's message for it.
  if (problem) dialogs_.ShowMessage(*problem, qelmor::SweepProblemTitle());
  return true;
}

void ComponentsWindow::ApplyClicked() {
  Apply();
}

void ComponentsWindow::RunClicked() {
  // Applying first makes the run use what the boxes say now, and it fills applied_, which the
  // lines below dereference. When Apply fails it has shown its message already and no thread is
  // started.
  if (running() || !Apply()) return;
  run_ = std::make_shared<Run>();
  // Taken before the thread starts, as the state FinishRun compares the workspace with.
  run_->Source = workspace_.Parts.Source;
  run_->Real = workspace_.Parts.Real;
  qelmor::Workspace real = qelmor::RealWorkspace(workspace_, applied_->Parts);
  // The worker gets its own copies of the real workspace, the settings and the mask, so edits in
  // the window cannot reach it. It also holds a share of the Run, which keeps the outcome's
  // storage alive whatever happens to run_. Widgets are not touched from here: progress goes
  // through the atomic and is drawn by PollRun on the window's thread.
  worker_ = std::thread(
      [run = run_, real = std::move(real), settings = applied_->Settings, mask = applied_->Mask] {
        run->Outcome = qelmor::RunMonteCarlo(real, settings, mask,
                                             [&run](int percent) { run->Percent = percent; });
        // Set last, after the outcome has been written, so a poll that sees it finds the work done
        // and the join in FinishRun returns almost at once.
        run->Finished = true;
      });
  RunProgress->setValue(0);
  RunProgress->setVisible(true);
  SetBusy(true);
  poll_->start();
}

void ComponentsWindow::PollRun() {
  // FinishRun empties run_, so a timeout that comes after it finds nothing to do.
  if (!run_) return;
  RunProgress->setValue(run_->Percent);
  if (run_->Finished) FinishRun();
}

void ComponentsWindow::FinishRun() {
  poll_->stop();
  // Until the join returns, the worker may still be writing the outcome. From PollRun the wait is
  // short; from done it lasts for the rest of the run.
  if (worker_.joinable()) worker_.join();
  // Emptying run_ ends the window's hold on the run before the controls come back. The local share
  // keeps the outcome alive for the checks below.
  const std::shared_ptr<Run> run = std::move(run_);
  // The bar and the controls are restored before the checks, so the early returns below leave the
  // window ready for another run.
  RunProgress->setVisible(false);
  SetBusy(false);
  if (!run) return;
  qelmor::PartsResponse& parts = workspace_.Parts;
  // Three things can go out of date: the parts may have been set for another list, the same list
  // may have been given other losses or roundings, or the design may have been replaced without
  // new parts. In each case the result would describe boards that the analyzer no longer shows.
  if (!parts.Belongs(run->Source) || !(parts.Real == run->Real) ||
      !(workspace_.Circuit.Elements == run->Source)) {
    dialogs_.ShowMessage(
        "The design or its parts changed during the Monte Carlo run; its result is dropped.",
        kTitle);
    return;
  }
  if (!run->Outcome.Result) {
    dialogs_.ShowMessage(run->Outcome.Problem, kTitle);
    return;
  }
  parts.MonteCarlo = std::move(run->Outcome.Result);
  // Comes after the result is stored, since both the yield's text and the Export button depend on
  // it; SetBusy above ran too early to see it.
  ShowResults();
  emit partsChanged();
}

// Rebuilds the whole right-hand side from the workspace and applied_. It runs the sweeps for the
// sensitivities and worst cases on the window's thread, two per part and more for the corners, so
// it should be called after a change and not on a timer.
void ComponentsWindow::ShowResults() {
  // Both are needed: applied_ holds the settings this window read, and Belongs tells whether the
  // workspace's parts still go with the design on show. After a change of design the old figures
  // give way to the prompt to press Apply.
  const bool current = applied_ && workspace_.Parts.Belongs(workspace_.Circuit.Elements);
  std::string text;
  if (!current) {
    text =
        "Set the parts and press Apply: the analyzer then shows the real design beside the "
        "ideal one.";
  } else {
    text = "Real parts: " + workspace_.Parts.Description + "\r\n";
    // The report is made from the design's own values, because the old value of a line and its
    // change in percent cannot be had from a list that is rounded already.
    if (applied_->Parts.Series) {
      text += qelmor::RoundingReport(workspace_.Circuit.Elements, *applied_->Parts.Series);
    }
    if (workspace_.Parts.MonteCarlo)
      text += qelmor::YieldText(*workspace_.Parts.MonteCarlo) + "\r\n";
  }

  // Empty edges stand for two cases, parts that are not current and a sweep that shows no edges.
  // Both leave the tables below without rows, but the second alone adds the hint.
  const std::vector<double> edges =
      current ? qelmor::PassBandEdges(workspace_.Sweep) : std::vector<double>{};
  if (current && edges.empty()) {
    text +=
        "No pass-band edges: sweep the design in the analyzer over its 3 dB points for the "
        "sensitivities and worst cases.\r\n";
  }
  ResultsText->setPlainText(qelmor::ToWidgetText(text));

  std::vector<qelmor::SensitivityRow> rows;
  std::vector<qelmor::WorstCase> worst;
  if (!edges.empty()) {
    // The sensitivities and corners are those of the real list, with its losses and rounding,
    // while the frequencies come from the ideal sweep.
    const qelmor::Workspace real = qelmor::RealWorkspace(workspace_, applied_->Parts);
    rows = qelmor::RankSensitivities(real, edges);
    worst = qelmor::WorstCases(real, applied_->Settings.Tolerances, edges);
  }
  QStringList heads{"Part"};
  for (double hertz : edges) heads << ToQString(qelmor::FrequencyLabel(hertz));
  // Clearing also removes the header items, so the labels are set again after the column count.
  // With two edges the table has three columns: the part and one for each frequency.
  SensitivityTable->clear();
  SensitivityTable->setColumnCount(static_cast<int>(heads.size()));
  SensitivityTable->setHorizontalHeaderLabels(heads);
  SensitivityTable->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const qelmor::SensitivityRow& row = rows[static_cast<std::size_t>(r)];
    SensitivityTable->setItem(r, 0, ReadOnlyCell(ToQString(row.Part.Name)));
    // Column 0 holds the name, so the value of edge c stands in column c + 1, under the label
    // added for the same edge.
    for (int c = 0; c < static_cast<int>(row.DbPerPercent.size()); ++c) {
      auto* cell = ReadOnlyCell(
          ToQString(qelmor::DecibelCell(row.DbPerPercent[static_cast<std::size_t>(c)])));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      SensitivityTable->setItem(r, c + 1, cell);
    }
  }
  WorstCaseTable->clear();
  WorstCaseTable->setColumnCount(3);
  WorstCaseTable->setHorizontalHeaderLabels({"Edge", "Lowest dB", "Highest dB"});
  WorstCaseTable->setRowCount(static_cast<int>(worst.size()));
  for (int r = 0; r < static_cast<int>(worst.size()); ++r) {
    const qelmor::WorstCase& w = worst[static_cast<std::size_t>(r)];
    WorstCaseTable->setItem(r, 0, ReadOnlyCell(ToQString(qelmor::FrequencyLabel(w.Hertz))));
    WorstCaseTable->setItem(r, 1, ReadOnlyCell(ToQString(qelmor::DecibelCell(w.LowestDb))));
    WorstCaseTable->setItem(r, 2, ReadOnlyCell(ToQString(qelmor::DecibelCell(w.HighestDb))));
  }
  // Header, three rows and the frame at top and bottom: the table stays this low and leaves the
  // spare height to the text and the sensitivities.
  WorstCaseTable->setMaximumHeight(WorstCaseTable->horizontalHeader()->sizeHint().height() +
                                   3 * WorstCaseTable->verticalHeader()->defaultSectionSize() +
                                   2 * WorstCaseTable->frameWidth());
  ExportBTN->setEnabled(!running() && qelmor::HasEnvelope(workspace_));
}

void ComponentsWindow::ShowAnalyzerToggled(bool shown) {
  // Apply sets the same flag itself with this signal blocked, so this slot serves the user's own
  // clicks on the box.
  workspace_.Parts.ShownInAnalyzer = shown;
  emit partsChanged();
}

void ComponentsWindow::ExportClicked() {
  qelmor::ExportEnvelope(workspace_, chooseExportPath_, dialogs_);
}

// Locks what would change the entries or start a second run. Close is left out on purpose of use,
// as done can deal with a run that is still going.
void ComponentsWindow::SetBusy(bool busy) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           InductorQBox, CapacitorQBox, QHertzBox, SeriesCombo, InductorToleranceBox,
           CapacitorToleranceBox, DistributionCombo, PartTable, BoardsBox, SeedBox, PercentilesBox,
           TypedMaskOption, ApplyBTN, RunBTN, AnalyzerCheck}) {
    control->setEnabled(!busy);
  }
  // The design's mask option and the seven limit boxes are not in the list above because they
  // depend on more than the run: whether the design has a mask and which option is chosen.
  ShowMaskChoice();
  ExportBTN->setEnabled(!busy && qelmor::HasEnvelope(workspace_));
}
