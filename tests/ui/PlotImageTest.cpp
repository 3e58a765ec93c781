// The plot on pixels and paper: the QPainter surface's coordinates, colours, styles and text
// metrics, a swept trace clipped to the plot box, and printing through the printer port.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

#include "analyzer/Plot.h"
#include "analyzer/ui/PainterSurface.h"
#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/QtPlotPrinter.h"
#include "analyzer/ui/Sweeper.h"
#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"

using qelmor::LineStyle;
using qelmor::PainterSurface;
using qelmor::testing::RecordedMessage;
using qelmor::testing::ScriptedDialogs;

namespace {

// The plot's user box, the same on screen and paper.
void UsePlotCoordinates(qelmor::Surface& surface) {
  surface.SetCoordinates(-25, 120, 140, -15);
}

QImage BlankImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

void SetField(QWidget& window, const char* name, const QString& text) {
  window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}

// Lengths of the alternating runs of drawn and background pixels along row y, from the first
// drawn pixel to the last.
std::vector<int> RunLengths(const QImage& image, int y, QRgb background) {
  std::vector<int> runs;
  bool drawn = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool here = image.pixel(x, y) != background;
    if (runs.empty() && !here) continue;
    if (runs.empty() || here != drawn) {
      runs.push_back(0);
      drawn = here;
    }
    ++runs.back();
  }
  if (!runs.empty() && !drawn) runs.pop_back();
  return runs;
}

}  // namespace

class PlotImageTest : public QObject {
  Q_OBJECT

 private slots:
  void userCoordinatesMapOntoTheWholeDevice_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPointF>("pixel");
    // 330 by 270 pixels: two per unit, y growing upward.
    QTest::newRow("top left edge") << -25.0 << 120.0 << QPointF(0, 0);
    QTest::newRow("bottom right edge") << 140.0 << -15.0 << QPointF(330, 270);
    QTest::newRow("plot origin") << 0.0 << 0.0 << QPointF(50, 240);
    QTest::newRow("plot top right") << 100.0 << 100.0 << QPointF(250, 40);
  }

  void userCoordinatesMapOntoTheWholeDevice() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPointF, pixel);
    QImage image = BlankImage(330, 270);
    PainterSurface surface(image, qelmor::ScreenLook(QFont()));
    UsePlotCoordinates(surface);
    QCOMPARE(surface.ToDevice(x, y), pixel);
  }

  void linesTakeTheirPaletteColour_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("expected");
    const std::vector<std::tuple<int, const char*, QColor>> palette{
        {0, "black", QColor(0, 0, 0)},
        {1, "blue", QColor(0, 0, 128)},
        {2, "green", QColor(0, 128, 0)},
        {3, "cyan", QColor(0, 128, 128)},
        {4, "red", QColor(128, 0, 0)},
        {5, "magenta", QColor(128, 0, 128)},
        {6, "brown", QColor(128, 128, 0)},
        {7, "light grey", QColor(192, 192, 192)},
        {8, "dark grey", QColor(128, 128, 128)},
        {9, "light blue", QColor(0, 0, 255)},
        {10, "light green", QColor(0, 255, 0)},
        {11, "light cyan", QColor(0, 255, 255)},
        {12, "light red", QColor(255, 0, 0)},
        {13, "light magenta", QColor(255, 0, 255)},
        {14, "yellow", QColor(255, 255, 0)},
        {15, "white", QColor(255, 255, 255)},
        {qelmor::kForeground, "screen foreground", QColor(255, 255, 255)},
    };
    for (const auto& [colour, name, expected] : palette) {
      QTest::newRow(name) << colour << expected;
    }
  }

  void linesTakeTheirPaletteColour() {
    QFETCH(int, colour);
    QFETCH(QColor, expected);
    QImage image = BlankImage(165, 135);
    {
      PainterSurface surface(image, qelmor::ScreenLook(QFont()));
      UsePlotCoordinates(surface);
      surface.Clear();
      surface.DrawLine(0, 50, 100, 50, 2, LineStyle::Solid, colour);
    }
    QCOMPARE(QColor(image.pixel(75, 70)), expected);
    QCOMPARE(QColor(image.pixel(75, 20)), QColor(0, 0, 192));
  }

  void paperDrawsBlackOnWhite() {
    QImage image = BlankImage(165, 135);
    {
      PainterSurface surface(image, qelmor::PaperLook());
      UsePlotCoordinates(surface);
      surface.Clear();
      surface.DrawLine(0, 50, 100, 50, 1, LineStyle::Solid, qelmor::kForeground);
    }
    QCOMPARE(QColor(image.pixel(75, 70)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(75, 20)), QColor(Qt::white));
  }

  void lineStylesHaveTheirOwnPatterns() {
    // Two pixels per unit: user row y is pixel row (120 - y) * 2.
    QImage image = BlankImage(330, 270);
    const QRgb background = QColor(0, 0, 192).rgb();
    const std::vector<std::pair<LineStyle, int>> rows{{LineStyle::Solid, 90},
                                                      {LineStyle::Dash, 70},
                                                      {LineStyle::Dot, 50},
                                                      {LineStyle::DashDot, 30}};
    {
      PainterSurface surface(image, qelmor::ScreenLook(QFont()));
      UsePlotCoordinates(surface);
      surface.Clear();
      for (const auto& [style, y] : rows) surface.DrawLine(0, y, 100, y, 1, style, 15);
    }
    std::vector<std::vector<int>> patterns;
    for (const auto& [style, y] : rows) {
      const std::vector<int> runs = RunLengths(image, (120 - y) * 2, background);
      QVERIFY(!runs.empty());
      patterns.push_back(
          std::vector<int>(runs.begin(), runs.begin() + std::min<size_t>(6, runs.size())));
    }
    QCOMPARE(patterns[0].size(), size_t(1));  // solid: one unbroken run
    QVERIFY(patterns[1].size() > 1);
    QVERIFY(patterns[2].size() > 1);
    QVERIFY(patterns[3].size() > 1);
    QVERIFY(patterns[1] != patterns[2]);
    QVERIFY(patterns[1] != patterns[3]);
    QVERIFY(patterns[2] != patterns[3]);
  }

  void batchedLinesDrawWhatOneLineAtATimeDraws_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dotsPerInch");  // 0: a PDF page
    for (const auto& [style, name] :
         std::vector<std::pair<LineStyle, const char*>>{{LineStyle::Solid, "solid"},
                                                        {LineStyle::Dash, "dash"},
                                                        {LineStyle::Dot, "dot"},
                                                        {LineStyle::DashDot, "dash-dot"}}) {
      for (int width : {1, 2}) {
        QTest::addRow("%s, width %d, screen", name, width) << int(style) << width << 96;
      }
      // A printer's resolution widens the pen to several pixels.
      QTest::addRow("%s, width 1, printer resolution", name) << int(style) << 1 << 600;
      QTest::addRow("%s, width 1, page", name) << int(style) << 1 << 0;
    }
  }

  // A trace-like chain of short and long segments joined end to end, with steps and turns: the
  // same pixels on an image, the same file on a page.
  void batchedLinesDrawWhatOneLineAtATimeDraws() {
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(int, dotsPerInch);
    std::vector<qelmor::LineSegment> segments;
    double x = 0;
    double y = 50;
    for (int i = 0; i < 120; ++i) {
      const double step = i % 10 == 0 ? 3 : 0.5;
      const double next = 50 + 40 * std::sin(i * 0.3) * (i % 7 == 0 ? -1 : 1);
      segments.push_back({x, y, x + step, next});
      x += step;
      y = next;
    }
    auto draw = [&](QPaintDevice& device, bool batched) {
      PainterSurface surface(device, qelmor::ScreenLook(QFont()));
      UsePlotCoordinates(surface);
      surface.Clear();
      const auto lineStyle = static_cast<LineStyle>(style);
      if (batched) {
        surface.DrawLines(segments, width, lineStyle, 14);
      } else {
        for (const qelmor::LineSegment& s : segments) {
          surface.DrawLine(s.X0, s.Y0, s.X1, s.Y1, width, lineStyle, 14);
        }
      }
      QVERIFY(surface.End());
    };
    if (dotsPerInch == 0) {
      auto page = [&](bool batched) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        {
          QPdfWriter writer(&file);
          draw(writer, batched);
        }
        // The creation time is all that differs from one writing to the next.
        static const QRegularExpression created(QStringLiteral("/CreationDate \\(D:[0-9]+Z?\\)"));
        return QString::fromLatin1(file.data()).remove(created);
      };
      QCOMPARE(page(true), page(false));
      return;
    }
    auto image = [&] {
      QImage blank = BlankImage(330, 270);
      const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
      blank.setDotsPerMeterX(dotsPerMeter);
      blank.setDotsPerMeterY(dotsPerMeter);
      return blank;
    };
    QImage batched = image();
    QImage single = image();
    draw(batched, true);
    draw(single, false);
    QCOMPARE(batched, single);
  }

  void textHangsFromItsPointAndIsMeasuredInUserUnits() {
    QImage image = BlankImage(330, 270);
    const QFont font(QStringLiteral("Sans Serif"), 10, QFont::Bold);
    const std::string text = "Frequency - GHZ";
    double width = 0;
    double height = 0;
    {
      PainterSurface surface(image, qelmor::ScreenLook(font));
      UsePlotCoordinates(surface);
      surface.Clear();
      width = surface.TextWidth(text);
      height = surface.TextHeight(text);
      surface.DrawText(10, 50, text);
    }
    const QFontMetricsF metrics(font, &image);
    QCOMPARE(width * 2, metrics.horizontalAdvance(QString::fromStdString(text)));
    QCOMPARE(height * 2, metrics.height());

    // The drawn pixels lie below and right of (10, 50), that is pixel (70, 140), within the
    // measured box.
    const QRgb background = QColor(0, 0, 192).rgb();
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != background) drawn |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(!drawn.isEmpty());
    QVERIFY(drawn.left() >= 69 && drawn.left() <= 72);
    QVERIFY(drawn.top() >= 140 && drawn.top() <= 140 + metrics.ascent() / 2);
    QVERIFY(drawn.bottom() <= 140 + metrics.height());
    QVERIFY(drawn.right() <= 70 + width * 2 + 1);
  }

  void sweptTraceStaysInsideThePlotBox() {
    qelmor::Workspace workspace = qelmor::testing::SweepReadyLowPass();
    ScriptedDialogs dialogs;
    Sweeper window(workspace, dialogs);
    // The plot range is narrower than the sweep and the Y range cuts the stop band, so the S21
    // trace must be clipped at both sides and at the bottom.
    SetField(window, "StartFreqTextBox", "0.5");
    SetField(window, "StopFreqTextBox", "2");
    SetField(window, "MinYtxt", "-10");
    window.findChild<QCheckBox*>("S11_chkbox")->setChecked(false);
    window.findChild<QPushButton*>("SweepBtn")->click();
    QVERIFY(dialogs.Messages.empty());

    const QImage& image = window.findChild<qelmor::PictureBox*>("P")->image();
    QImage probe = BlankImage(image.width(), image.height());
    PainterSurface mapping(probe, qelmor::ScreenLook(QFont()));
    UsePlotCoordinates(mapping);
    const QPointF origin = mapping.ToDevice(0, 0);
    const QPointF corner = mapping.ToDevice(100, 100);
    // The legend's S21 line starts at x = 105; its square cap reaches a pixel further left.
    const double legendLeft = mapping.ToDevice(105, 0).x() - 2;
    // The trace is two pixels wide: allow its half width beyond the box's edges.
    const QRectF box = QRectF(QPointF(origin.x(), corner.y()), QPointF(corner.x(), origin.y()))
                           .adjusted(-1.5, -1.5, 1.5, 1.5);

    const QRgb lightRed = QColor(255, 0, 0).rgb();
    int inside = 0;
    int outside = 0;
    int nearBottom = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != lightRed) continue;
        if (box.contains(QPointF(x + 0.5, y + 0.5))) {
          ++inside;
          if (y >= origin.y() - 3) ++nearBottom;
        } else if (x < legendLeft) {
          ++outside;
        }
      }
    }
    QVERIFY(inside > 100);
    QCOMPARE(outside, 0);
    // Clipped at y = 0, the falling trace still reaches the bottom edge.
    QVERIFY(nearBottom > 0);
  }

  void loadDrawsTheEmptyAxes() {
    qelmor::Workspace workspace = qelmor::testing::SweepReadyLowPass();
    ScriptedDialogs dialogs;
    Sweeper window(workspace, dialogs);
    const QImage& image = window.findChild<qelmor::PictureBox*>("P")->image();
    QImage probe = BlankImage(image.width(), image.height());
    PainterSurface mapping(probe, qelmor::ScreenLook(QFont()));
    UsePlotCoordinates(mapping);

    // Along the row y = 55 the first drawn pixel is the left frame line at x = 0, and the
    // middle of the box between the grid lines is background.
    const int row = qRound(mapping.ToDevice(0, 55).y());
    int first = 0;
    while (first < image.width() && image.pixel(first, row) == QColor(0, 0, 192).rgb()) ++first;
    QVERIFY(std::abs(first - mapping.ToDevice(0, 55).x()) <= 1);
    QCOMPARE(QColor(image.pixel(first, row)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(mapping.ToDevice(55, 55).toPoint())), QColor(0, 0, 192));
  }

  void printingWritesAPageOrReportsTheFailure_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("printed");
    QTest::newRow("pdf file") << "" << true;
    QTest::newRow("unwritable file") << "missing/" << false;
  }

  void printingWritesAPageOrReportsTheFailure() {
    QFETCH(QString, folder);
    QFETCH(bool, printed);
    QTemporaryDir temporary;
    const QString file = temporary.filePath(folder + "plot.pdf");
    qelmor::Workspace workspace = qelmor::testing::SweepReadyLowPass();
    ScriptedDialogs dialogs;
    {
      Sweeper window(workspace, dialogs);
      window.findChild<QPushButton*>("SweepBtn")->click();
    }
    qelmor::PagePlotPrinter printer(qelmor::PdfPrinter(file));
    qelmor::AnalyzerForm form;
    form.MinYtxt = "-20";
    form.MaxYtxt = "0";

    qelmor::PrintPlot(workspace, form, printer, dialogs);

    QFile pdf(file);
    if (printed) {
      QVERIFY(dialogs.Messages.empty());
      QVERIFY(pdf.open(QIODevice::ReadOnly));
      QVERIFY(pdf.size() > 1000);
      QVERIFY(pdf.read(5) == "%PDF-");
    } else {
      const std::vector<RecordedMessage> failed{
          {"QELMOR", "Please check your printer or printer connection"}};
      QVERIFY(dialogs.Messages == failed);
      QVERIFY(!pdf.exists());
    }
  }

  void aPrinterThatNeverStartedCannotEnd() {
    qelmor::PagePlotPrinter printer(
        qelmor::PdfPrinter(QStringLiteral("/nonexistent-folder/plot.pdf")));
    QVERIFY(!printer.EndDocument());
    QVERIFY(printer.BeginDocument() == nullptr);
    QVERIFY(!printer.EndDocument());
  }

  void withoutADefaultPrinterThereIsNoPage() {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
      QSKIP("this machine has a default printer; nothing is sent to it");
    }
    qelmor::PagePlotPrinter printer;
    QVERIFY(printer.BeginDocument() == nullptr);
    QVERIFY(!printer.EndDocument());
  }
};

QTEST_MAIN(PlotImageTest)
#include "PlotImageTest.moc"
