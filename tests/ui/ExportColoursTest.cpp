// Exported plots in the printing colours: the export dialog's box, remembered for the session,
// and what the PNG and the SVG then hold (white paper, a dark frame, the paper pens); the
// screen's colours stay the default.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <deque>
#include <memory>
#include <string>

#include "analyzer/Plot.h"
#include "analyzer/ui/ExportFlow.h"
#include "analyzer/ui/Sweeper.h"
#include "model/Palette.h"
#include "model/Workspace.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::ReadFileBytes;

namespace {

QRgb Rgb(const qelmor::RgbColour& colour) {
  return qRgb(colour.Red, colour.Green, colour.Blue);
}

QString Hex(const qelmor::RgbColour& colour) {
  return QStringLiteral("#%1%2%3")
      .arg(colour.Red, 2, 16, QLatin1Char('0'))
      .arg(colour.Green, 2, 16, QLatin1Char('0'))
      .arg(colour.Blue, 2, 16, QLatin1Char('0'))
      .toUpper();
}

bool IsDark(QRgb pixel) {
  return qGray(pixel) < 96;
}

bool HoldsColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    }
  }
  return false;
}

// Whether a dark pixel lies within two pixels of the column across the row.
bool DarkNear(const QImage& image, double x, int y) {
  for (int dx = -2; dx <= 2; ++dx) {
    if (IsDark(image.pixel(static_cast<int>(x) + dx, y))) return true;
  }
  return false;
}

}  // namespace

class ExportColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    qelmor::SetSessionExportMedium(qelmor::PlotMedium::Screen);
    scratch_ = std::make_unique<qelmor::testing::ScratchDirectory>();
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::testing::SweepReadyLowPass());
    workspace_->Circuit.DefaultFileName = "LOWPASS.ckt";
    workspace_->FileDialog.Directory = scratch_->Path();
    dialogs_ = std::make_unique<qelmor::testing::ScriptedDialogs>();
    window_ = new Sweeper(*workspace_, *dialogs_);
    window_->show();
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("SweepBtn")), Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
  }

  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
    scratch_.reset();
    qelmor::SetSessionExportMedium(qelmor::PlotMedium::Screen);
  }

  // The box starts clear; ticked once, the export is on white paper and the next dialog opens
  // with it ticked; cleared again, the export is in the screen's colours.
  void theDialogsBoxChoosesTheColoursForTheSession() {
    QVERIFY(!ExportThroughDialog("first.png", true));
    const QImage paper(InScratch("first.png"));
    QCOMPARE(paper.pixel(0, 0) & 0xFFFFFF, Rgb(qelmor::kPaperBackground) & 0xFFFFFF);
    QCOMPARE(qelmor::SessionExportMedium(), qelmor::PlotMedium::Paper);

    QVERIFY(ExportThroughDialog("second.png", false));
    const QImage screen(InScratch("second.png"));
    QCOMPARE(screen.pixel(0, 0) & 0xFFFFFF, Rgb(qelmor::kScreenBackground) & 0xFFFFFF);
    QCOMPARE(qelmor::SessionExportMedium(), qelmor::PlotMedium::Screen);
  }

  // A cancelled dialog keeps the session's colours whatever its box showed.
  void aCancelledDialogKeepsTheColours() {
    qelmor::testing::ModalScript script;
    script.OnNextOf<QFileDialog>([](QFileDialog* dialog) {
      dialog->findChild<QCheckBox*>(QStringLiteral("PrintingColours"))->setChecked(true);
      dialog->reject();
    });
    Action("mnuExportPlot")->trigger();
    QCOMPARE(script.Fault(), QString());
    QCOMPARE(qelmor::SessionExportMedium(), qelmor::PlotMedium::Screen);
    QVERIFY(scratch_->Entries().empty());
  }

  void aPngInPrintingColoursIsDarkOnWhite() {
    qelmor::SetSessionExportMedium(qelmor::PlotMedium::Paper);
    const QImage image = QImage::fromData(QByteArray::fromStdString(ExportTo("paper.png")));
    QCOMPARE(image.size(), QSize(1200, 900));
    const QRgb white = Rgb(qelmor::kPaperBackground);
    for (const QPoint corner : {QPoint(0, 0), QPoint(1199, 0), QPoint(0, 899), QPoint(1199, 899)}) {
      QCOMPARE(image.pixel(corner) & 0xFFFFFF, white & 0xFFFFFF);
    }
    // The frame's box 0..100 of the plot's -25..140 across and 120..-15 down.
    const double left = 25.0 / 165 * 1200;
    const double right = 125.0 / 165 * 1200;
    const int middleRow = 900 * 70 / 135;
    QVERIFY(DarkNear(image, left, middleRow));
    QVERIFY(DarkNear(image, right, middleRow));
    QVERIFY(!HoldsColour(image, Rgb(qelmor::kScreenBackground)));
    // The traces in the paper's pens: black, not their screen colours.
    for (int trace : {qelmor::S11, qelmor::S21}) {
      QVERIFY(!HoldsColour(image, Rgb(qelmor::PaletteColour(qelmor::ScreenTraceColour(trace)))));
    }
  }

  void anSvgInPrintingColoursUsesThePaperPens() {
    qelmor::SetSessionExportMedium(qelmor::PlotMedium::Paper);
    const QString svg = QString::fromStdString(ExportTo("paper.svg"));
    const QString black = Hex(qelmor::kPaperForeground);
    QVERIFY(svg.contains(QStringLiteral("fill=\"%1\"/>").arg(Hex(qelmor::kPaperBackground))));
    QVERIFY(!svg.contains(Hex(qelmor::kScreenBackground)));
    QVERIFY(!svg.contains(Hex(qelmor::kScreenForeground) + QStringLiteral("\">")));
    QVERIFY(svg.contains(QStringLiteral("fill=\"%1\">").arg(black)));
    // S21 solid and S11 dashed, both one pixel of black.
    QVERIFY(svg.contains(
        QStringLiteral("stroke=\"%1\" stroke-width=\"1\" stroke-dasharray=\"4 2\"").arg(black)));
    for (int trace : {qelmor::S11, qelmor::S21}) {
      QVERIFY(!svg.contains(Hex(qelmor::PaletteColour(qelmor::ScreenTraceColour(trace)))));
    }
  }

  // Without a choice the export is the screen's picture: blue, with the traces' screen colours.
  void theScreensColoursStayTheDefault() {
    const QString svg = QString::fromStdString(ExportTo("screen.svg"));
    QVERIFY(svg.contains(QStringLiteral("fill=\"%1\"/>").arg(Hex(qelmor::kScreenBackground))));
    for (int trace : {qelmor::S11, qelmor::S21}) {
      QVERIFY(svg.contains(Hex(qelmor::PaletteColour(qelmor::ScreenTraceColour(trace)))));
    }
    const QImage image = QImage::fromData(QByteArray::fromStdString(ExportTo("screen.png")));
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, Rgb(qelmor::kScreenBackground) & 0xFFFFFF);
  }

 private:
  QAction* Action(const char* name) {
    return window_->findChild<QAction*>(QString::fromLatin1(name));
  }

  QString InScratch(const char* name) const { return QString::fromStdString(scratch_->File(name)); }

  // Export Plot through the real dialog: sets its box to `tick` and saves under the name.
  // Returns whether the box was ticked when the dialog opened.
  bool ExportThroughDialog(const char* name, bool tick) {
    bool ticked = false;
    qelmor::testing::ModalScript script;
    const QString path = InScratch(name);
    script.OnNextOf<QFileDialog>([&](QFileDialog* dialog) {
      auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("PrintingColours"));
      QVERIFY(box != nullptr);
      ticked = box->isChecked();
      box->setChecked(tick);
      // Typed as a user types it: selectFile leaves a focused name box as it was.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name != nullptr);
      name->setText(path);
      static_cast<QDialog*>(dialog)->accept();
    });
    Action("mnuExportPlot")->trigger();
    [&] { QCOMPARE(script.Fault(), QString()); }();
    [&] { QVERIFY(dialogs_->Messages.empty()); }();
    return ticked;
  }

  // Export Plot through a chooser that answers the name, as the session's colours say.
  std::string ExportTo(const char* name) {
    const QString path = InScratch(name);
    window_->setExportPathChooser(
        [path](const QString&, const QString&, const QString&) { return path; });
    Action("mnuExportPlot")->trigger();
    if (!dialogs_->Messages.empty()) qWarning("%s", dialogs_->Messages.front().Text.c_str());
    return ReadFileBytes(path.toStdString());
  }

  std::unique_ptr<qelmor::testing::ScratchDirectory> scratch_;
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<qelmor::testing::ScriptedDialogs> dialogs_;
  QPointer<Sweeper> window_;
};

QTEST_MAIN(ExportColoursTest)
#include "ExportColoursTest.moc"
