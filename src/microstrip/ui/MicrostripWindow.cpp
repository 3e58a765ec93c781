#include "microstrip/ui/MicrostripWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "analyzer/Simulation.h"
#include "analyzer/SweepExport.h"
#include "microstrip/Layout.h"
#include "microstrip/LayoutFiles.h"
#include "microstrip/RealizeNetwork.h"
#include "microstrip/Recentre.h"
#include "microstrip/SectionRows.h"
#include "microstrip/ui/LayoutView.h"
#include "model/CircuitDescription.h"
#include "model/NumberText.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"
#include "platform/OutputFile.h"

namespace {

using qelmor::Named;
using qelmor::ToQString;

constexpr const char* kTitle = "Microstrip Realization";
constexpr const char* kCustom = "Custom";
constexpr const char* kLayoutFilters =
    "DXF drawing (*.dxf);;SVG picture (*.svg);;KiCad footprint (*.kicad_mod)";

// The table's columns, in the order SectionRow holds its texts.
const QStringList kColumns{
    "Piece", "ZE / ZO or Z (ohm)", "W (mm)", "S (mm)", "L (mm)", "W (mil)", "S (mil)", "L (mil)"};

// The same laminate up to the rounding of the boxes' unit conversions (0.813 mm read back).
bool SameBoard(const qelmor::Substrate& a, const qelmor::Substrate& b) {
  const auto near = [](double x, double y) {
    return std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y));
  };
  return near(a.RelativePermittivity, b.RelativePermittivity) &&
         near(a.HeightMetres, b.HeightMetres) && near(a.ThicknessMetres, b.ThicknessMetres) &&
         near(a.LossTangent, b.LossTangent) && near(a.Conductivity, b.Conductivity);
}

// File names in the system's encoding.
std::string FileName(const QString& name) {
  return QFile::encodeName(name).toStdString();
}

}  // namespace

MicrostripWindow::MicrostripWindow(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workspace_(workspace),
      dialogs_(dialogs),
      chooseExportPath_(qelmor::SaveDialogChooser(this)) {
  setObjectName(QStringLiteral("MicrostripWindow"));
  setWindowTitle(QString::fromLatin1(kTitle));

  RecentreCheck = Named(new QCheckBox(QStringLiteral("Re-centre on f&0"), this), "RecentreCheck");
  RealizeBTN = Named(new QPushButton(QStringLiteral("&Realize"), this), "RealizeBTN");
  // Enter in a box realizes; no other button is pressed by it.
  RealizeBTN->setDefault(true);

  SectionTable = Named(new QTableWidget(0, kColumns.size(), this), "SectionTable");
  SectionTable->setHorizontalHeaderLabels(kColumns);
  SectionTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SectionTable->setSelectionMode(QAbstractItemView::NoSelection);
  SectionTable->verticalHeader()->hide();
  SectionTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  SectionTable->horizontalHeader()->setStretchLastSection(true);
  SectionTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Wide enough for every column of a usual row and tall enough for seven rows, so that only a
  // long filter scrolls.
  {
    const QFontMetrics metrics = SectionTable->fontMetrics();
    const QStringList widest{"Section 10", "000.00 / 000.00", "00.000", "00.000",
                             "000.000",    "0000.0",          "0000.0", "00000.0"};
    int width =
        2 * SectionTable->frameWidth() + SectionTable->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < kColumns.size(); ++c) {
      width +=
          std::max(metrics.horizontalAdvance(kColumns[c]), metrics.horizontalAdvance(widest[c])) +
          3 * metrics.averageCharWidth();
    }
    SectionTable->setMinimumWidth(width);
    SectionTable->setMinimumHeight(SectionTable->horizontalHeader()->sizeHint().height() +
                                   7 * SectionTable->verticalHeader()->defaultSectionSize() +
                                   2 * SectionTable->frameWidth());
  }

  Drawing = Named(new LayoutView(this), "LayoutView");
  WarningList = Named(new QListWidget(this), "WarningList");
  WarningList->setSelectionMode(QAbstractItemView::NoSelection);
  WarningList->setWordWrap(true);
  WarningList->setMaximumHeight(WarningList->fontMetrics().height() * 5);
  CentreLabel = Named(new QLabel(this), "CentreLabel");
  ScaleLabel = Named(new QLabel(this), "ScaleLabel");

  AnalyzerCheck = Named(new QCheckBox(QStringLiteral("Show in &analyzer"), this), "AnalyzerCheck");
  AnalyzerCheck->setChecked(workspace_.Realization.ShownInAnalyzer);
  ExportBTN = Named(new QPushButton(QStringLiteral("&Export Layout..."), this), "ExportBTN");
  CloseBTN = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseBTN");
  for (QPushButton* button : {ExportBTN, CloseBTN}) button->setAutoDefault(false);

  auto* realizeColumn = new QVBoxLayout;
  realizeColumn->addStretch();
  realizeColumn->addWidget(RecentreCheck);
  realizeColumn->addWidget(RealizeBTN);

  auto* top = new QHBoxLayout;
  top->addWidget(BuildSubstrateGroup());
  top->addLayout(realizeColumn);
  top->addWidget(SectionTable, 1);

  auto* facts = new QHBoxLayout;
  facts->addWidget(CentreLabel);
  facts->addSpacing(CentreLabel->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")));
  facts->addWidget(ScaleLabel);
  facts->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AnalyzerCheck);
  buttons->addStretch();
  buttons->addWidget(ExportBTN);
  buttons->addWidget(CloseBTN);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Drawing, 1);
  layout->addLayout(facts);
  layout->addWidget(WarningList);
  layout->addLayout(buttons);

  // The board of the realization shown, else the first laminate.
  const bool realized = workspace_.Realization.Realizes(workspace_.Circuit.Elements);
  ShowEntries(qelmor::EntriesOf(realized ? workspace_.Realization.Board
                                         : qelmor::kSubstratePresets.front().Board));
  ShowRealization();

  connect(PresetCombo, &QComboBox::activated, this, &MicrostripWindow::PresetChosen);
  for (QLineEdit* box :
       {PermittivityBox, HeightBox, ThicknessBox, LossTangentBox, ConductivityBox}) {
    connect(box, &QLineEdit::textEdited, this, &MicrostripWindow::EntryEdited);
  }
  connect(RealizeBTN, &QPushButton::clicked, this, &MicrostripWindow::RealizeClicked);
  connect(AnalyzerCheck, &QCheckBox::toggled, this, &MicrostripWindow::ShownInAnalyzerToggled);
  connect(ExportBTN, &QPushButton::clicked, this, &MicrostripWindow::ExportClicked);
  connect(CloseBTN, &QPushButton::clicked, this, &QDialog::accept);
}

void MicrostripWindow::setExportPathChooser(qelmor::ExportPathChooser chooser) {
  chooseExportPath_ = std::move(chooser);
}

QWidget* MicrostripWindow::BuildSubstrateGroup() {
  auto* group = Named(new QGroupBox(QStringLiteral("Substrate"), this), "SubstrateGroup");
  PresetCombo = Named(new QComboBox(group), "PresetCombo");
  for (const qelmor::SubstratePreset& preset : qelmor::kSubstratePresets) {
    PresetCombo->addItem(ToQString(preset.Name));
  }
  auto* grid = new QGridLayout(group);
  auto* presetLabel = Named(new QLabel(QStringLiteral("&Laminate"), group), "PresetLabel");
  presetLabel->setBuddy(PresetCombo);
  grid->addWidget(presetLabel, 0, 0);
  grid->addWidget(PresetCombo, 0, 1, 1, 2);

  struct Row {
    const char* Caption;
    const char* Unit;
    const char* Name;
    QLineEdit** Box;
  };
  const Row rows[] = {
      {"er", "", "PermittivityBox", &PermittivityBox},
      {"&h", "mm", "HeightBox", &HeightBox},
      {"&t", "um", "ThicknessBox", &ThicknessBox},
      {"ta&n d", "", "LossTangentBox", &LossTangentBox},
      {"c&onductivity", "S/m", "ConductivityBox", &ConductivityBox},
  };
  int line = 1;
  for (const Row& row : rows) {
    auto* caption = new QLabel(QString::fromLatin1(row.Caption), group);
    *row.Box = Named(new QLineEdit(group), row.Name);
    caption->setBuddy(*row.Box);
    grid->addWidget(caption, line, 0);
    grid->addWidget(*row.Box, line, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(row.Unit), group), line, 2);
    ++line;
  }
  return group;
}

void MicrostripWindow::ShowEntries(const qelmor::SubstrateEntries& entries) {
  showingEntries_ = true;
  PermittivityBox->setText(ToQString(entries.Permittivity));
  HeightBox->setText(ToQString(entries.Height));
  ThicknessBox->setText(ToQString(entries.Thickness));
  LossTangentBox->setText(ToQString(entries.LossTangent));
  ConductivityBox->setText(ToQString(entries.Conductivity));
  showingEntries_ = false;
  // The laminate the boxes show, or "Custom".
  const qelmor::SubstrateReading reading = qelmor::ReadSubstrate(entries);
  for (std::size_t i = 0; i < qelmor::kSubstratePresets.size(); ++i) {
    if (reading.Board && SameBoard(*reading.Board, qelmor::kSubstratePresets[i].Board)) {
      PresetCombo->setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
  EntryEdited();
}

qelmor::SubstrateEntries MicrostripWindow::ReadEntries() const {
  qelmor::SubstrateEntries entries;
  entries.Permittivity = PermittivityBox->text().toStdString();
  entries.Height = HeightBox->text().toStdString();
  entries.Thickness = ThicknessBox->text().toStdString();
  entries.LossTangent = LossTangentBox->text().toStdString();
  entries.Conductivity = ConductivityBox->text().toStdString();
  return entries;
}

void MicrostripWindow::PresetChosen(int index) {
  if (index < 0 || index >= static_cast<int>(qelmor::kSubstratePresets.size())) return;
  const int custom = PresetCombo->findText(QString::fromLatin1(kCustom));
  if (custom >= 0) PresetCombo->removeItem(custom);
  ShowEntries(qelmor::EntriesOf(qelmor::kSubstratePresets[static_cast<std::size_t>(index)].Board));
}

void MicrostripWindow::EntryEdited() {
  if (showingEntries_) return;
  int custom = PresetCombo->findText(QString::fromLatin1(kCustom));
  if (custom < 0) {
    PresetCombo->addItem(QString::fromLatin1(kCustom));
    custom = PresetCombo->count() - 1;
  }
  PresetCombo->setCurrentIndex(custom);
}

void MicrostripWindow::RealizeClicked() {
  const qelmor::SubstrateReading reading = qelmor::ReadSubstrate(ReadEntries());
  if (!reading.Board) {
    dialogs_.ShowMessage(reading.Message, kTitle);
    return;
  }
  qelmor::RealizationResult result = qelmor::RealizeDesign(workspace_, *reading.Board);
  if (!result.Realization) {
    dialogs_.ShowMessage(result.Refusal, kTitle);
    return;
  }
  qelmor::MicrostripRealization& realization = *result.Realization;
  if (RecentreCheck->isChecked()) {
    const auto [source, load] = qelmor::SweepPortResistances(workspace_);
    if (!qelmor::Recentre(realization, source, load)) {
      realization.Warnings.push_back(
          "Re-centring did not bring the simulated pass band onto f0; the lengths are those of "
          "the synthesis.");
    }
  }
  realization.ShownInAnalyzer = AnalyzerCheck->isChecked();
  workspace_.Realization = std::move(realization);
  ShowRealization();
}

void MicrostripWindow::ShowRealization() {
  const qelmor::MicrostripRealization& realization = workspace_.Realization;
  const bool shown = realization.Realizes(workspace_.Circuit.Elements);
  const auto [source, load] = qelmor::SweepPortResistances(workspace_);
  const std::vector<qelmor::SectionRow> rows =
      shown ? qelmor::SectionRows(realization, source, load) : std::vector<qelmor::SectionRow>{};
  SectionTable->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const qelmor::SectionRow& row = rows[static_cast<std::size_t>(r)];
    const std::string* texts[] = {&row.Piece,    &row.Impedance, &row.WidthMm, &row.GapMm,
                                  &row.LengthMm, &row.WidthMil,  &row.GapMil,  &row.LengthMil};
    for (int c = 0; c < static_cast<int>(std::size(texts)); ++c) {
      auto* item = new QTableWidgetItem(ToQString(*texts[c]));
      item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignRight | Qt::AlignVCenter);
      SectionTable->setItem(r, c, item);
    }
  }

  Drawing->showLayout(shown ? qelmor::LayOut(realization) : qelmor::Layout{});

  WarningList->clear();
  if (!shown) {
    WarningList->addItem(
        QStringLiteral("Not realized yet: choose the substrate and press Realize"));
  } else if (realization.Warnings.empty()) {
    WarningList->addItem(QStringLiteral("No warnings"));
  } else {
    for (const std::string& warning : realization.Warnings)
      WarningList->addItem(ToQString(warning));
  }

  CentreLabel->setText(shown ? ToQString("Centre frequency f0 = " +
                                         qelmor::FrequencyText(realization.CentreHertz, " "))
                             : QStringLiteral("Centre frequency f0 = -"));
  ScaleLabel->setText(shown ? ToQString("Re-centring length scale = " +
                                        qelmor::FormatFourDecimals(realization.LengthScale))
                            : QStringLiteral("Re-centring length scale = -"));
  ExportBTN->setEnabled(shown);
}

void MicrostripWindow::ShownInAnalyzerToggled(bool shown) {
  workspace_.Realization.ShownInAnalyzer = shown;
}

void MicrostripWindow::ExportClicked() {
  const qelmor::MicrostripRealization& realization = workspace_.Realization;
  if (!realization.Realizes(workspace_.Circuit.Elements)) return;
  std::filesystem::path proposed = workspace_.FileDialog.Directory;
  std::filesystem::path stem = std::filesystem::path(workspace_.Circuit.DefaultFileName).stem();
  if (stem.empty()) stem = "filter";
  proposed /= stem;
  proposed += ".dxf";
  const QString chosen =
      chooseExportPath_(QStringLiteral("Export Layout"), QFile::decodeName(proposed.c_str()),
                        QString::fromLatin1(kLayoutFilters));
  if (chosen.isEmpty()) return;
  const std::string path = qelmor::WithExtension(FileName(chosen), "dxf").string();
  const std::optional<qelmor::LayoutFormat> format = qelmor::LayoutFormatOfPath(path);
  if (!format) {
    dialogs_.ShowMessage("A layout is written as .dxf, .svg or .kicad_mod; " +
                             std::filesystem::path(path).filename().string() + " is none of them.",
                         kTitle);
    return;
  }
  const std::string name = std::filesystem::path(path).stem().string();
  const std::string failure =
      qelmor::WriteOutput(path, qelmor::LayoutText(qelmor::LayOut(realization), *format, name));
  if (!failure.empty()) dialogs_.ShowMessage(failure, kTitle);
}
