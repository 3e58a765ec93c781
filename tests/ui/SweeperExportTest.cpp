// The analyzer window's exports: the File menu's entries, the file each proposes and what each
// writes from the sweep, and how a refused or cancelled export leaves the files.
#include <QAction>
#include <QByteArray>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>
#include <cctype>
#include <cmath>
#include <complex>
#include <deque>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "analyzer/Plot.h"
#include "analyzer/ui/PainterSurface.h"
#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/Sweeper.h"
#include "model/Workspace.h"
#include "support/CsvReader.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"
#include "support/TouchstoneReader.h"
#include "ui/support/Typing.h"

using qelmor::testing::ReadFileBytes;
using qelmor::testing::RecordedMessage;
using qelmor::testing::ScriptedDialogs;

namespace {

// What the window asked the file chooser.
struct ChooserQuestion {
  QString Caption;
  QString ProposedPath;
  QString Filters;
};

std::complex<double> SweptValue(const qelmor::Workspace& workspace, int parameter, int point) {
  const qelmor::PolarValue& value = workspace.Sweep.SweepResult[parameter][point];
  return std::polar(value.Magnitude, value.AngleDegrees * std::numbers::pi / 180);
}

bool Near(double read, double expected) {
  return std::abs(read - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

QSet<QRgb> ColoursOf(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return colours;
}

// The share of a picture's width the title spans: what is drawn in the band between the top
// edge and the plot box (y 120 to 114 of the plot's 135 units), which holds the title alone.
double TitleWidthShare(const QImage& image) {
  const QRgb background = image.pixel(0, image.height() - 1);
  const int bandRows = image.height() * 6 / 135;
  int left = image.width();
  int right = -1;
  for (int y = 0; y < bandRows; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return right < left ? 0 : static_cast<double>(right - left + 1) / image.width();
}

}  // namespace

class SweeperExportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    scratch_ = std::make_unique<qelmor::testing::ScratchDirectory>();
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::testing::SweepReadyLowPass());
    workspace_->Circuit.DefaultFileName = "LOWPASS.ckt";
    workspace_->FileDialog.Directory = scratch_->Path();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    questions_.clear();
    answers_.clear();
    window_ = new Sweeper(*workspace_, *dialogs_);
    window_->setExportPathChooser(
        [this](const QString& caption, const QString& proposedPath, const QString& filters) {
          questions_.push_back({caption, proposedPath, filters});
          if (answers_.empty()) return QString();
          const QString answer = answers_.front();
          answers_.pop_front();
          return answer;
        });
    window_->show();
  }

  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
    scratch_.reset();
  }

  void entriesStandBetweenPrintAndCloseAndFollowPrint() {
    QMenu* file = window_->menuBar()->actions().front()->menu();
    QStringList entries;
    for (QAction* entry : file->actions()) entries << entry->text();
    QCOMPARE(entries,
             (QStringList{"&Print", "&Export S-Parameters...", "Export &Data...", "Export P&lot...",
                          "Export En&velope CSV...", "Export &ngspice Deck...", "&Close"}));
    const char* exports[] = {"mnuExportSParameters", "mnuExportData", "mnuExportPlot"};
    for (const char* name : exports) QVERIFY2(!Action(name)->isEnabled(), name);

    Sweep();
    for (const char* name : exports) QVERIFY2(Action(name)->isEnabled(), name);
    qelmor::testing::Retype(window_->findChild<QLineEdit*>(QStringLiteral("MinYtxt")), "-30");
    for (const char* name : exports) QVERIFY2(!Action(name)->isEnabled(), name);
  }

  void eachExportProposesTheCircuitNameInTheCircuitDirectory_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("filters");
    QTest::newRow("s-parameters") << "mnuExportSParameters"
                                  << "Export S-Parameters"
                                  << "LOWPASS.s2p"
                                  << "Touchstone (*.s2p)";
    QTest::newRow("data") << "mnuExportData"
                          << "Export Data"
                          << "LOWPASS.csv"
                          << "CSV (*.csv)";
    QTest::newRow("plot") << "mnuExportPlot"
                          << "Export Plot"
                          << "LOWPASS.png"
                          << "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)";
  }

  // A cancelled chooser writes nothing and says nothing.
  void eachExportProposesTheCircuitNameInTheCircuitDirectory() {
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, file);
    QFETCH(QString, filters);
    Sweep();
    Action(qPrintable(entry))->trigger();
    QCOMPARE(questions_.size(), std::size_t{1});
    QCOMPARE(questions_[0].Caption, caption);
    QCOMPARE(questions_[0].ProposedPath, InScratch(file));
    QCOMPARE(questions_[0].Filters, filters);
    QVERIFY(scratch_->Entries().empty());
    QVERIFY(dialogs_->Messages.empty());
  }

  // Named without an extension, the file takes the export's.
  void sParametersHoldTheSweep() {
    Sweep();
    const std::string text = Export("mnuExportSParameters", InScratch("filter"));
    QCOMPARE(scratch_->Entries(), std::vector<std::string>{"filter.s2p"});
    std::string problem;
    const auto file = qelmor::testing::ReadTouchstone(text, problem);
    QVERIFY2(file.has_value(), problem.c_str());
    QCOMPARE(QString::fromStdString(file->Version), QStringLiteral("1"));
    QCOMPARE(file->Reference1, 50.0);
    const int points = workspace_->Sweep.SweepSteps + 1;
    QCOMPARE(static_cast<int>(file->Points.size()), points);
    for (int i = 0; i < points; ++i) {
      QVERIFY2(Near(file->Points[i].Hertz, workspace_->Sweep.SweepFrequencies[i]),
               qPrintable(QString::number(i)));
      for (int parameter = qelmor::S11; parameter <= qelmor::S22; ++parameter) {
        QVERIFY2(
            std::abs(file->Points[i].S[parameter] - SweptValue(*workspace_, parameter, i)) < 1e-9,
            qPrintable(QStringLiteral("point %1 %2").arg(i).arg(qelmor::TraceName(parameter))));
      }
    }
  }

  void dataHoldTheSweep() {
    Sweep();
    std::string problem;
    const auto file =
        qelmor::testing::ReadSweepCsv(Export("mnuExportData", InScratch("LOWPASS.csv")), problem);
    QVERIFY2(file.has_value(), problem.c_str());
    QCOMPARE(file->Header.size(), std::size_t{14});
    const std::string& first = file->Header.front();
    QVERIFY2(!first.empty() && !std::isdigit(static_cast<unsigned char>(first.front())),
             first.c_str());
    const int points = workspace_->Sweep.SweepSteps + 1;
    QCOMPARE(static_cast<int>(file->Rows.size()), points);
    for (int i = 0; i < points; ++i) {
      const std::vector<double>& row = file->Rows[i];
      const QByteArray where = QByteArray::number(i);
      QVERIFY2(Near(row[0], workspace_->Sweep.SweepFrequencies[i]), where);
      for (int parameter = qelmor::S11; parameter <= qelmor::S22; ++parameter) {
        const qelmor::PolarValue& swept = workspace_->Sweep.SweepResult[parameter][i];
        const int first = 1 + 3 * parameter;
        QVERIFY2(Near(row[first], swept.Magnitude), where);
        QVERIFY2(Near(row[first + 1], 20 * std::log10(swept.Magnitude)), where);
        QVERIFY2(Near(row[first + 2], swept.AngleDegrees), where);
      }
    }
  }

  // The screen's plot on more pixels: its traces in their colours, the unticked ones absent, and
  // the title as wide a share of the picture as on the screen.
  void pngIsTheScreenPlotAtFileSize() {
    Sweep();
    const std::string bytes = Export("mnuExportPlot", InScratch("LOWPASS.PNG"));
    QVERIFY(bytes.starts_with("\x89PNG"));
    QImage image;
    QVERIFY(image.loadFromData(QByteArray::fromStdString(bytes), "PNG"));
    QCOMPARE(image.size(), QSize(1200, 900));
    const QSet<QRgb> colours = ColoursOf(image.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(colours.size() > 6, qPrintable(QString::number(colours.size())));
    for (int trace = qelmor::S11; trace <= qelmor::S22; ++trace) {
      const QRgb colour = qelmor::PaletteQColor(qelmor::ScreenTraceColour(trace)).rgb();
      QCOMPARE(colours.contains(colour), workspace_->Analyzer.Traces[trace]);
    }
    const QImage& screen = window_->findChild<qelmor::PictureBox*>(QStringLiteral("P"))->image();
    const double fileShare = TitleWidthShare(image.convertToFormat(QImage::Format_RGB32));
    const double screenShare = TitleWidthShare(screen);
    QVERIFY2(
        screenShare > 0.5 && std::abs(fileShare - screenShare) < 0.04,
        qPrintable(
            QStringLiteral("%1 of the file, %2 of the screen").arg(fileShare).arg(screenShare)));
  }

  void pdfIsOneVectorPageOfThePictureSize() {
    Sweep();
    const QByteArray bytes =
        QByteArray::fromStdString(Export("mnuExportPlot", InScratch("LOWPASS.pdf")));
    QVERIFY(bytes.startsWith("%PDF"));
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(QString::fromLatin1(bytes).count(page), 1);
    static const QRegularExpression pictureSize(
        QStringLiteral("/MediaBox \\[0 0 900(\\.0*)? 675(\\.0*)?\\]"));
    QVERIFY(QString::fromLatin1(bytes).contains(pictureSize));
    QVERIFY(!bytes.contains("/Subtype /Image"));
  }

  void svgIsADrawingOfLines() {
    Sweep();
    QXmlStreamReader svg(QByteArray::fromStdString(Export("mnuExportPlot", InScratch("plot.svg"))));
    int lines = 0;
    QString root;
    while (svg.readNext() != QXmlStreamReader::Invalid && !svg.atEnd()) {
      if (!svg.isStartElement()) continue;
      if (root.isEmpty()) root = svg.name().toString();
      if (svg.name() == QStringLiteral("polyline") || svg.name() == QStringLiteral("line")) {
        ++lines;
      }
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(root, QStringLiteral("svg"));
    QVERIFY(lines > 0);
  }

  void aPlotOfAnotherExtensionIsRefused() {
    Sweep();
    answers_.push_back(InScratch("plot.jpg"));
    Action("mnuExportPlot")->trigger();
    const std::vector<RecordedMessage> expected{
        {"Error in Export!", "The plot was not exported: \"" + InScratch("plot.jpg").toStdString() +
                                 "\" does not end in .png, .svg or .pdf, the formats a plot is "
                                 "written in."}};
    QCOMPARE(dialogs_->Messages, expected);
    QVERIFY(scratch_->Entries().empty());
  }

  void aRefusedWriteIsReportedAndKeepsTheOldFile_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("what");
    QTest::newRow("s-parameters") << "mnuExportSParameters"
                                  << "LOWPASS.s2p"
                                  << "The S-parameters were";
    QTest::newRow("data") << "mnuExportData"
                          << "LOWPASS.csv"
                          << "The sweep data were";
    for (const char* file : {"LOWPASS.png", "LOWPASS.svg", "LOWPASS.pdf"}) {
      QTest::newRow(file) << "mnuExportPlot" << file << "The plot was";
    }
  }

  void aRefusedWriteIsReportedAndKeepsTheOldFile() {
    QFETCH(QString, entry);
    QFETCH(QString, file);
    QFETCH(QString, what);
    Sweep();
    const std::string path = InScratch(file).toStdString();
    std::ofstream(path, std::ios::binary) << "old\r\n";
    answers_.push_back(InScratch(file));
    {
      const qelmor::testing::FileSizeLimit limit(4);
      Action(qPrintable(entry))->trigger();
    }
    const std::vector<RecordedMessage> expected{
        {"Error in Export!",
         what.toStdString() + " not exported: cannot write \"" + path + "\": File too large"}};
    QCOMPARE(dialogs_->Messages, expected);
    QCOMPARE(ReadFileBytes(path), std::string("old\r\n"));
    QCOMPARE(scratch_->Entries(), std::vector<std::string>{file.toStdString()});
  }

 private:
  QAction* Action(const char* name) {
    return window_->findChild<QAction*>(QString::fromLatin1(name));
  }

  void Sweep() {
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("SweepBtn")), Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
  }

  QString InScratch(const QString& name) const {
    return QString::fromStdString(scratch_->File(name.toStdString()));
  }

  // Exports through the entry to the chosen name and reads back the one file written.
  std::string Export(const char* entry, const QString& chosen) {
    answers_.push_back(chosen);
    Action(entry)->trigger();
    if (!dialogs_->Messages.empty()) {
      qWarning("%s", dialogs_->Messages.front().Text.c_str());
      return {};
    }
    const std::vector<std::string> written = scratch_->Entries();
    if (written.size() != 1) return {};
    return ReadFileBytes(scratch_->Path() / written.front());
  }

  std::unique_ptr<qelmor::testing::ScratchDirectory> scratch_;
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  QPointer<Sweeper> window_;
  std::vector<ChooserQuestion> questions_;
  std::deque<QString> answers_;
};

QTEST_MAIN(SweeperExportTest)
#include "SweeperExportTest.moc"
