// The realization window over real coupled-line and stepped-impedance designs: realizing on a
// laminate, the table's texts, refused entries and refused designs that change nothing, the
// layout export through the chooser, and the designers' button that opens the window.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "distributed/CoupledLineDesigner.h"
#include "distributed/SirDesigner.h"
#include "distributed/ui/PCLF.h"
#include "distributed/ui/SIRF.h"
#include "microstrip/RealizeNetwork.h"
#include "microstrip/SectionRows.h"
#include "microstrip/SubstrateEntries.h"
#include "microstrip/ui/LayoutView.h"
#include "microstrip/ui/MicrostripWindow.h"
#include "model/CircuitDescription.h"
#include "model/Workspace.h"
#include "model/ui/QtText.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::ModalScript;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

constexpr double kMmPerMil = 0.0254;

// The run's state for a designer with Rs = RL = 50 and N = 3, as the designer window finds it.
std::unique_ptr<qelmor::Workspace> RunWorkspace(const char* transformation) {
  return std::make_unique<qelmor::Workspace>(qelmor::testing::PrototypeWorkspace(
      {"Butterworth", transformation, {"50", "50", "3"}, "MMICAD"}));
}

// A coupled-line design of 1 to 1.1 GHz, made by the designer's own update.
std::unique_ptr<qelmor::Workspace> CoupledLineWorkspace(ScriptedDialogs& dialogs) {
  auto workspace = RunWorkspace("PCL BP");
  qelmor::BandEdgeBoxes boxes = qelmor::OpenCoupledLineDesigner(*workspace);
  boxes.LowerText = "1";
  boxes.UpperText = "1.1";
  if (!qelmor::UpdateCoupledLineDesign(*workspace, boxes, dialogs)) return nullptr;
  return workspace;
}

// A stepped-impedance design from the window's initial boxes.
std::unique_ptr<qelmor::Workspace> SirWorkspace(ScriptedDialogs& dialogs) {
  auto workspace = RunWorkspace("SIR BP");
  qelmor::SirDesignerView view = qelmor::OpenSirDesigner(*workspace);
  if (!qelmor::UpdateSirDesign(*workspace, view, dialogs)) return nullptr;
  return workspace;
}

QStringList Column(const QTableWidget* table, int column) {
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row) {
    const QTableWidgetItem* item = table->item(row, column);
    texts << (item != nullptr ? item->text() : QStringLiteral("<empty>"));
  }
  return texts;
}

QString HeaderText(const QTableWidget* table, int column) {
  const QTableWidgetItem* item = table->horizontalHeaderItem(column);
  return item != nullptr ? item->text() : QString();
}

// The column whose header starts with the text, -1 when there is none.
int ColumnOf(const QTableWidget* table, const QString& header) {
  for (int c = 0; c < table->columnCount(); ++c) {
    if (HeaderText(table, c).startsWith(header)) return c;
  }
  return -1;
}

// The access keys of the texts ("&Close" has C), upper-cased; "&&" is no key.
std::vector<QChar> AccessKeys(const QStringList& texts) {
  std::vector<QChar> keys;
  for (const QString& text : texts) {
    for (int i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != QLatin1Char('&')) continue;
      if (text[i + 1] != QLatin1Char('&')) keys.push_back(text[i + 1].toUpper());
      ++i;
    }
  }
  return keys;
}

// The captions of every button, check box and label of the window.
QStringList Captions(const QWidget* window) {
  QStringList texts;
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    texts << button->text();
  }
  for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

bool Unique(const std::vector<QChar>& keys) {
  return std::set<QChar>(keys.begin(), keys.end()).size() == keys.size();
}

}  // namespace

class MicrostripWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    workspace_ = CoupledLineWorkspace(*dialogs_);
    QVERIFY(workspace_ != nullptr);
    dialogs_->Messages.clear();
    window_ = new MicrostripWindow(*workspace_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void cleanup() {
    delete window_.data();
    workspace_.reset();
    dialogs_.reset();
  }

  // Before Realize: the first laminate in the boxes, nothing in the table or the workspace.
  void opensWithTheFirstLaminateAndNothingRealized() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Microstrip Realization"));
    auto* presets = Child<QComboBox>(window_, "PresetCombo");
    QCOMPARE(presets->currentText(), qelmor::ToQString(qelmor::kSubstratePresets[0].Name));
    QCOMPARE(presets->count(), static_cast<int>(qelmor::kSubstratePresets.size()));
    const qelmor::SubstrateEntries shown = qelmor::EntriesOf(qelmor::kSubstratePresets[0].Board);
    QCOMPARE(Child<QLineEdit>(window_, "PermittivityBox")->text().toStdString(),
             shown.Permittivity);
    QCOMPARE(Child<QLineEdit>(window_, "HeightBox")->text().toStdString(), shown.Height);
    QCOMPARE(Child<QTableWidget>(window_, "SectionTable")->rowCount(), 0);
    QVERIFY(!Child<QPushButton>(window_, "ExportBTN")->isEnabled());
    QVERIFY(workspace_->Realization.Empty());
    QVERIFY(Child<QPushButton>(window_, "RealizeBTN")->isDefault());
    QVERIFY(Unique(AccessKeys(Captions(window_))));
  }

  // A laminate chosen, then Enter in a box: the dimensions of every piece, mm and mil agreeing,
  // the feed's width against the closed-form synthesis of a 50 ohm strip on that laminate.
  void realizesOnAPresetAndShowsTheTable() {
    auto* presets = Child<QComboBox>(window_, "PresetCombo");
    const int ro4003 = presets->findText(QStringLiteral("RO4003C"));
    QVERIFY(ro4003 >= 0);
    // A typed value makes the laminate "Custom"; choosing one again drops that entry.
    Retype(Child<QLineEdit>(window_, "PermittivityBox"), QStringLiteral("4.5"));
    QCOMPARE(presets->currentText(), QStringLiteral("Custom"));
    presets->setCurrentIndex(ro4003);
    emit presets->activated(ro4003);
    QCOMPARE(Child<QLineEdit>(window_, "HeightBox")->text(), QStringLiteral("0.813"));
    QCOMPARE(Child<QLineEdit>(window_, "PermittivityBox")->text(), QStringLiteral("3.55"));
    QCOMPARE(presets->currentText(), QStringLiteral("RO4003C"));
    QCOMPARE(presets->findText(QStringLiteral("Custom")), -1);
    QTest::keyClick(Child<QLineEdit>(window_, "PermittivityBox"), Qt::Key_Return);

    QVERIFY(dialogs_->Messages.empty());
    const qelmor::MicrostripRealization& realization = workspace_->Realization;
    QVERIFY(realization.Realizes(workspace_->Circuit.Elements));
    const qelmor::Substrate& laminate =
        qelmor::kSubstratePresets[static_cast<std::size_t>(ro4003)].Board;
    QCOMPARE(realization.Board.RelativePermittivity, laminate.RelativePermittivity);
    QVERIFY(std::fabs(realization.Board.HeightMetres - laminate.HeightMetres) < 1e-12);
    QVERIFY(std::fabs(realization.Board.ThicknessMetres - laminate.ThicknessMetres) < 1e-12);
    QCOMPARE(realization.Board.LossTangent, laminate.LossTangent);
    QCOMPARE(realization.LengthScale, 1.0);

    auto* table = Child<QTableWidget>(window_, "SectionTable");
    QCOMPARE(Column(table, 0), QStringList({"Feed in", "Section 1", "Section 2", "Section 3",
                                            "Section 4", "Feed out"}));
    const QRegularExpression threeDecimals(QStringLiteral("^\\d+\\.\\d{3}$"));
    const QRegularExpression oneDecimal(QStringLiteral("^\\d+\\.\\d$"));
    for (const char* quantity : {"W", "S", "L"}) {
      const int mm = ColumnOf(table, QString::fromLatin1(quantity) + QStringLiteral(" (mm)"));
      const int mil = ColumnOf(table, QString::fromLatin1(quantity) + QStringLiteral(" (mil)"));
      QVERIFY2(mm >= 0 && mil >= 0, quantity);
      for (int row = 0; row < table->rowCount(); ++row) {
        const QString mmText = table->item(row, mm)->text();
        const QString milText = table->item(row, mil)->text();
        const bool single = row == 0 || row == table->rowCount() - 1;
        if (single && QByteArray(quantity) == "S") {
          QCOMPARE(mmText, QStringLiteral("-"));
          QCOMPARE(milText, QStringLiteral("-"));
          continue;
        }
        QVERIFY2(threeDecimals.match(mmText).hasMatch(), qPrintable(mmText));
        QVERIFY2(oneDecimal.match(milText).hasMatch(), qPrintable(milText));
        // Each text rounds the same length: half a unit of each rounding apart at most.
        QVERIFY2(std::fabs(milText.toDouble() * kMmPerMil - mmText.toDouble()) <=
                     0.05 * kMmPerMil + 0.0005 + 1e-9,
                 qPrintable(mmText + " / " + milText));
      }
    }
    // A 50 ohm strip on 0.813 mm of er 3.55: W/h = 8 e^A / (e^2A - 2) gives 1.82 mm for a
    // strip without thickness; 35 um of copper makes it a little narrower.
    const double feed =
        table->item(0, ColumnOf(table, QStringLiteral("W (mm)")))->text().toDouble();
    QVERIFY2(feed > 1.70 && feed < 1.84, qPrintable(QString::number(feed)));
    // The pairs show the designer's even and odd impedances, the feeds the ports.
    const int z = ColumnOf(table, QStringLiteral("ZE / ZO"));
    QCOMPARE(table->item(0, z)->text(), QStringLiteral("50.00"));
    const qelmor::NetworkElement& first = workspace_->Circuit.Elements.front();
    const QRegularExpression pair(QStringLiteral("^(\\d+\\.\\d\\d) / (\\d+\\.\\d\\d)$"));
    const QRegularExpressionMatch match = pair.match(table->item(1, z)->text());
    QVERIFY2(match.hasMatch(), qPrintable(table->item(1, z)->text()));
    QVERIFY(std::fabs(match.captured(1).toDouble() - first.Impedance) <= 0.005 + 1e-9);
    QVERIFY(std::fabs(match.captured(2).toDouble() - first.OddImpedance) <= 0.005 + 1e-9);

    QVERIFY(Child<QPushButton>(window_, "ExportBTN")->isEnabled());
    // f0 in GHz with six digits, inside the band.
    const QRegularExpressionMatch centre =
        QRegularExpression(QStringLiteral("= (\\d+\\.\\d+) GHz$"))
            .match(Child<QLabel>(window_, "CentreLabel")->text());
    QVERIFY2(centre.hasMatch(), qPrintable(Child<QLabel>(window_, "CentreLabel")->text()));
    QVERIFY(std::fabs(centre.captured(1).toDouble() * 1e9 - realization.CentreHertz) <=
            5e-6 * realization.CentreHertz);
    QVERIFY(realization.CentreHertz > 1e9 && realization.CentreHertz < 1.1e9);
    QVERIFY(Child<QLabel>(window_, "ScaleLabel")->text().endsWith(QStringLiteral("1.0000")));
    auto* warnings = Child<QListWidget>(window_, "WarningList");
    QVERIFY(warnings->count() >= 1);
    if (realization.Warnings.empty()) {
      QCOMPARE(warnings->item(0)->text(), QStringLiteral("No warnings"));
    } else {
      QCOMPARE(warnings->count(), static_cast<int>(realization.Warnings.size()));
    }
    const LayoutView* view = Child<LayoutView>(window_, "LayoutView");
    QVERIFY(!view->shownLayout().Copper.empty());

    // Opened again over the same design: its laminate and its table.
    MicrostripWindow again(*workspace_, *dialogs_);
    QCOMPARE(Child<QComboBox>(&again, "PresetCombo")->currentText(), QStringLiteral("RO4003C"));
    QCOMPARE(Column(Child<QTableWidget>(&again, "SectionTable"), 2), Column(table, 2));
  }

  // A box that cannot be read: its message, and neither the workspace nor the table changes;
  // typing made the laminate "Custom".
  void refusesABadEntryAndChangesNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("er not a number") << "PermittivityBox"
                                     << "abc";
    QTest::newRow("er below 1") << "PermittivityBox"
                                << "0.5";
    QTest::newRow("h zero") << "HeightBox"
                            << "0";
    QTest::newRow("t above h") << "ThicknessBox"
                               << "5000";
    QTest::newRow("tan d too lossy") << "LossTangentBox"
                                     << "0.5";
    QTest::newRow("sigma empty") << "ConductivityBox"
                                 << "";
  }
  void refusesABadEntryAndChangesNothing() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QTest::mouseClick(Child<QPushButton>(window_, "RealizeBTN"), Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
    const qelmor::MicrostripRealization before = workspace_->Realization;
    QVERIFY(!before.Empty());
    const QStringList rowsBefore = Column(Child<QTableWidget>(window_, "SectionTable"), 2);

    auto* field = Child<QLineEdit>(window_, box.toLatin1().constData());
    Retype(field, text);
    QCOMPARE(Child<QComboBox>(window_, "PresetCombo")->currentText(), QStringLiteral("Custom"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages[0].Title, std::string("Microstrip Realization"));
    QVERIFY(!dialogs_->Messages[0].Text.empty());
    QCOMPARE(workspace_->Realization, before);
    QCOMPARE(Column(Child<QTableWidget>(window_, "SectionTable"), 2), rowsBefore);
  }

  // A design the realization refuses: its message, the realization before stays stored.
  void aRefusalKeepsThePreviousRealization() {
    QTest::mouseClick(Child<QPushButton>(window_, "RealizeBTN"), Qt::LeftButton);
    const qelmor::MicrostripRealization before = workspace_->Realization;
    QVERIFY(!before.Empty());
    // One section holding its length at another frequency than the rest.
    workspace_->Circuit.Elements[1].ReferenceHertz *= 1.1;
    QTest::mouseClick(Child<QPushButton>(window_, "RealizeBTN"), Qt::LeftButton);
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages[0].Title, std::string("Microstrip Realization"));
    QVERIFY(!dialogs_->Messages[0].Text.empty());
    QCOMPARE(workspace_->Realization, before);
  }

  // Re-centring ticked: the lengths scaled, the scale shown; the check box for the analyzer
  // sets the stored realization's flag, before and after Realize.
  void recentresAndShowsInTheAnalyzer() {
    auto* analyzer = Child<QCheckBox>(window_, "AnalyzerCheck");
    analyzer->setChecked(true);
    Child<QCheckBox>(window_, "RecentreCheck")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(window_, "RealizeBTN"), Qt::LeftButton);
    const qelmor::MicrostripRealization& realization = workspace_->Realization;
    QVERIFY(!realization.Empty());
    QVERIFY(realization.ShownInAnalyzer);
    QVERIFY(realization.LengthScale != 1.0);
    QVERIFY(realization.LengthScale > 0.9 && realization.LengthScale < 1.1);
    QVERIFY(
        Child<QLabel>(window_, "ScaleLabel")
            ->text()
            .endsWith(QString::fromStdString(qelmor::FixedDecimals(realization.LengthScale, 4))));
    analyzer->setChecked(false);
    QVERIFY(!workspace_->Realization.ShownInAnalyzer);
  }

  // Export Layout asks the chooser with the three formats; a name without an extension writes
  // a DXF, another extension is refused with nothing written, Cancel writes nothing.
  void exportsTheLayoutThroughTheChooser() {
    QTest::mouseClick(Child<QPushButton>(window_, "RealizeBTN"), Qt::LeftButton);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString answer;
    QString filters;
    window_->setExportPathChooser([&](const QString&, const QString&, const QString& offered) {
      filters = offered;
      return answer;
    });
    auto* exportButton = Child<QPushButton>(window_, "ExportBTN");

    answer = folder.filePath(QStringLiteral("filter"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
    for (const char* pattern : {"*.dxf", "*.svg", "*.kicad_mod"}) {
      QVERIFY2(filters.contains(QLatin1String(pattern)), pattern);
    }
    QFile dxf(folder.filePath(QStringLiteral("filter.dxf")));
    QVERIFY(dxf.open(QIODevice::ReadOnly));
    const QString drawing = QString::fromLatin1(dxf.readAll());
    // A DXF file is pairs of a group code and a value, ended by the EOF marker; the strips are
    // polylines.
    QVERIFY(drawing.contains(QStringLiteral("SECTION")));
    QVERIFY(drawing.contains(QStringLiteral("POLYLINE")));
    QVERIFY(drawing.trimmed().endsWith(QStringLiteral("EOF")));

    answer = folder.filePath(QStringLiteral("filter.txt"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QVERIFY(!QFile::exists(answer));

    answer.clear();
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({"filter.dxf"}));
  }

  // A stepped-impedance design: its coupled sections and lines named in their own counts.
  void namesTheLinesOfASteppedImpedanceDesign() {
    ScriptedDialogs dialogs;
    auto workspace = SirWorkspace(dialogs);
    QVERIFY(workspace != nullptr);
    MicrostripWindow window(*workspace, dialogs);
    window.show();
    QTest::mouseClick(Child<QPushButton>(&window, "RealizeBTN"), Qt::LeftButton);
    QVERIFY2(!workspace->Realization.Empty(),
             dialogs.Messages.empty() ? "" : dialogs.Messages.back().Text.c_str());
    const QStringList pieces = Column(Child<QTableWidget>(&window, "SectionTable"), 0);
    QCOMPARE(pieces.front(), QStringLiteral("Feed in"));
    QCOMPARE(pieces.back(), QStringLiteral("Feed out"));
    QVERIFY(pieces.contains(QStringLiteral("Line 1")));
    QVERIFY(pieces.contains(QStringLiteral("Section 1")));
    const int gap =
        ColumnOf(Child<QTableWidget>(&window, "SectionTable"), QStringLiteral("S (mm)"));
    const QStringList gaps = Column(Child<QTableWidget>(&window, "SectionTable"), gap);
    for (int row = 0; row < pieces.size(); ++row) {
      QCOMPARE(gaps[row] == QStringLiteral("-"),
               !pieces[row].startsWith(QStringLiteral("Section")));
    }
  }

  // The designers' button: enabled only while the design is the window's own and realizable;
  // its access key is the column's own; a click opens the realization window.
  void designerButtonFollowsTheDesign() {
    ScriptedDialogs dialogs;
    auto workspace = RunWorkspace("PCL BP");
    {
      PCLF designer(*workspace, dialogs);
      designer.show();
      auto* button = Child<QPushButton>(&designer, "MicrostripBTN");
      QVERIFY(button != nullptr);
      QCOMPARE(button->text(), QStringLiteral("&Microstrip..."));
      QVERIFY(!button->isEnabled());
      QVERIFY(!button->autoDefault());
      QVERIFY(Unique(AccessKeys(Captions(&designer))));
      QTest::mouseClick(Child<QPushButton>(&designer, "UpdateDesignBTN"), Qt::LeftButton);
      QVERIFY(button->isEnabled());

      ModalScript script;
      bool opened = false;
      script.OnNextNamed("MicrostripWindow", [&](QWidget* window) {
        opened = true;
        QTest::mouseClick(Child<QPushButton>(window, "CloseBTN"), Qt::LeftButton);
      });
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(script.Fault(), QString());
      QVERIFY(opened);
    }
    // The coupled-line design is not the SIR window's.
    {
      SIRF designer(*workspace, dialogs);
      designer.show();
      auto* button = Child<QPushButton>(&designer, "MicrostripBTN");
      QVERIFY(button != nullptr);
      QVERIFY(!button->isEnabled());
      QVERIFY(Unique(AccessKeys(Captions(&designer))));
      QTest::mouseClick(Child<QPushButton>(&designer, "UpdateDesignBTN"), Qt::LeftButton);
      QVERIFY(button->isEnabled());
    }
    // A lumped design left under the designer's code, as a refused update leaves it.
    auto lumped = RunWorkspace("PCL BP");
    lumped->Circuit.TopologyCode = qelmor::kCoupledLineTopology;
    lumped->Circuit.Elements = {
        qelmor::LumpedElement(qelmor::ElementKind::SeriesInductor, {1, 2}, 1e-9)};
    QVERIFY(!qelmor::CanRealizeDesign(*lumped, qelmor::kCoupledLineTopology));
    QVERIFY(qelmor::CanRealizeDesign(*workspace, qelmor::kSirTopology));
    QVERIFY(!qelmor::CanRealizeDesign(*workspace, qelmor::kCoupledLineTopology));
  }

 private:
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  QPointer<MicrostripWindow> window_;
};

QTEST_MAIN(MicrostripWindowTest)
#include "MicrostripWindowTest.moc"
