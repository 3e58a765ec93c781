// The tune window over the analyzer: its rows for an LC and a coupled-line design, slider steps
// that re-sweep the analyzer (many quick ones ending on the last values), typed values read or
// refused, Reset and closing that restore the design, and Apply reaching the design window.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "analyzer/Simulation.h"
#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "distributed/CoupledLineDesigner.h"
#include "model/Workspace.h"
#include "support/DesignFields.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"
#include "tune/ApplyTuned.h"
#include "tune/ui/TuneWindow.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

// The low pass's series L, shunt C, series L between 50 ohm, as a chain of ABCD matrices worked
// out by hand: S21 = 2 / (A + B/R + C R + D).
double LowPassS21(double l1, double c2, double l3, double hertz) {
  using Complex = std::complex<double>;
  const Complex jw(0, 2 * std::numbers::pi * hertz);
  const Complex a = 1.0 + jw * l1 * jw * c2;
  const Complex b = jw * l1 + jw * l3 + jw * l1 * jw * c2 * jw * l3;
  const Complex c = jw * c2;
  const Complex d = 1.0 + jw * c2 * jw * l3;
  constexpr double r = 50;
  return std::abs(2.0 / (a + b / r + c * r + d));
}

// Every point of the analyzer's sweep against the hand-worked response of the element list.
void ExpectSweepOf(const qelmor::Workspace& workspace, const qelmor::Network& list) {
  const qelmor::SweepData& sweep = workspace.Sweep;
  QVERIFY(sweep.Completed);
  for (int i = 0; i <= sweep.SweepSteps; i += 10) {
    const double hertz = sweep.SweepFrequencies[static_cast<std::size_t>(i)];
    const double expected = LowPassS21(list[0].Henry, list[1].Farad, list[2].Henry, hertz);
    QVERIFY2(std::abs(sweep.SweepResult[qelmor::S21][static_cast<std::size_t>(i)].Magnitude -
                      expected) < 1e-9,
             qPrintable(QStringLiteral("point %1").arg(i)));
  }
}

// Types a value into a row's box and enters it with Return.
void Enter(QLineEdit* box, const QString& text) {
  Retype(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// The slider position of a value in the window's range: 0.5 to 1.5 times the design value,
// 1000 steps of the same ratio.
double ValueAt(double design, int position) {
  return design * 0.5 * std::pow(3.0, position / 1000.0);
}

}  // namespace

class TuneWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::testing::SweepReadyLowPass());
    design_ = workspace_->Circuit.Elements;
    analyzer_ = new Sweeper(*workspace_, *dialogs_);
    analyzer_->show();
    QVERIFY(QTest::qWaitForWindowExposed(analyzer_));
    // The analyzer's View menu sweeps first when nothing is swept yet.
    analyzer_->findChild<QAction*>("mnuTune")->trigger();
    window_ = analyzer_->tuneWindow();
    QVERIFY(window_ != nullptr);
    QVERIFY(window_->isVisible());
    QVERIFY(dialogs_->Messages.empty());
    ExpectSweepOf(*workspace_, design_);
  }

  void cleanup() {
    delete analyzer_.data();
    workspace_.reset();
    dialogs_.reset();
  }

  void lowPassRowsShowEachPartAtTheMiddleOfItsRange() {
    for (const char* name : {"L1", "C2", "L3"}) {
      QVERIFY2(window_->findChild<QSlider*>(QStringLiteral("Slider_") + name) != nullptr, name);
    }
    QCOMPARE(window_->findChildren<QSlider*>().size(), 3);
    QCOMPARE(Child<QLabel>(window_, "Shown_L1")->text(), QStringLiteral("7.958 nH"));
    QCOMPARE(Child<QLabel>(window_, "Shown_C2")->text(), QStringLiteral("6.366 pF"));
    QCOMPARE(Child<QLineEdit>(window_, "Entry_L1")->text(), QStringLiteral("7.95775"));
    // The design value stands at log(2) / log(3) of the range.
    QCOMPARE(Child<QSlider>(window_, "Slider_C2")->value(), 631);
    QCOMPARE(Child<QSlider>(window_, "Slider_C2")->maximum(), 1000);
  }

  void coupledLineRowsAreTheSectionsImpedancesAndLengths() {
    qelmor::Workspace lines = qelmor::testing::DistributedWorkspace("PCL BP", {1, 2, 1});
    qelmor::OpenCoupledLineDesigner(lines);
    QVERIFY(qelmor::UpdateCoupledLineDesign(lines, {"0.95", "1.05", "GHZ"}, *dialogs_));
    TuneWindow window(lines, *dialogs_);
    window.show();
    // Four sections of a third-order band pass, each ZE, ZO and its length.
    QCOMPARE(window.findChildren<QSlider*>().size(), 12);
    for (const char* name : {"CLIN1.ZE", "CLIN1.ZO", "CLIN1.E", "CLIN4.E"}) {
      QVERIFY2(window.findChild<QSlider*>(QStringLiteral("Slider_") + name) != nullptr, name);
    }
    QCOMPARE(Child<QLabel>(&window, "Shown_CLIN1.E")->text(), QStringLiteral("90 deg"));
    // A length typed in degrees moves the section's electrical length only.
    const qelmor::Network before = lines.Circuit.Elements;
    Enter(Child<QLineEdit>(&window, "Entry_CLIN2.E"), QStringLiteral("92"));
    QCOMPARE(lines.Circuit.Elements[1].Degrees, 92.0);
    QCOMPARE(lines.Circuit.Elements[1].Impedance, before[1].Impedance);
    window.reject();
    QCOMPARE(lines.Circuit.Elements, before);
  }

  void sliderStepSetsTheValueAndSweepsTheAnalyzer() {
    QSignalSpy redrawn(analyzer_.data(), &Sweeper::redrawn);
    Child<QSlider>(window_, "Slider_L1")->setValue(800);
    const double l1 = ValueAt(design_[0].Henry, 800);
    QVERIFY(std::abs(workspace_->Circuit.Elements[0].Henry / l1 - 1) < 1e-12);
    QCOMPARE(workspace_->Circuit.Elements[1], design_[1]);
    QTRY_COMPARE(redrawn.size(), 1);
    ExpectSweepOf(*workspace_, workspace_->Circuit.Elements);
    QCOMPARE(Child<QLabel>(window_, "Shown_L1")->text(), QStringLiteral("9.582 nH"));
  }

  // A drag faster than the sweeps: one sweep for all the steps made before the event loop ran,
  // and it shows the last values.
  void quickStepsEndOnTheLastValues() {
    QSignalSpy changed(window_.data(), &TuneWindow::valuesChanged);
    QSignalSpy redrawn(analyzer_.data(), &Sweeper::redrawn);
    auto* l1 = Child<QSlider>(window_, "Slider_L1");
    auto* c2 = Child<QSlider>(window_, "Slider_C2");
    for (int position = 300; position <= 900; position += 7) {
      l1->setValue(position);
      c2->setValue(1200 - position);
    }
    QTRY_COMPARE(redrawn.size(), 1);
    QTest::qWait(20);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(redrawn.size(), 1);
    const qelmor::Network& list = workspace_->Circuit.Elements;
    QVERIFY(std::abs(list[0].Henry / ValueAt(design_[0].Henry, l1->value()) - 1) < 1e-12);
    QVERIFY(std::abs(list[1].Farad / ValueAt(design_[1].Farad, c2->value()) - 1) < 1e-12);
    ExpectSweepOf(*workspace_, list);

    // Steps while a sweep runs come after it, in one more sweep.
    connect(analyzer_.data(), &Sweeper::redrawn, this, [l1] {
      if (l1->value() != 100) l1->setValue(100);
    });
    l1->setValue(50);
    QTRY_COMPARE(redrawn.size(), 3);
    QTest::qWait(20);
    QCOMPARE(redrawn.size(), 3);
    ExpectSweepOf(*workspace_, workspace_->Circuit.Elements);
    QVERIFY(std::abs(workspace_->Circuit.Elements[0].Henry / ValueAt(design_[0].Henry, 100) - 1) <
            1e-12);
  }

  void resetAndClosingRestoreTheDesign() {
    QSignalSpy redrawn(analyzer_.data(), &Sweeper::redrawn);
    Child<QSlider>(window_, "Slider_L3")->setValue(100);
    QTRY_COMPARE(redrawn.size(), 1);
    ExpectSweepOf(*workspace_, workspace_->Circuit.Elements);
    QTest::mouseClick(Child<QPushButton>(window_, "ResetBTN"), Qt::LeftButton);
    QCOMPARE(workspace_->Circuit.Elements, design_);
    QCOMPARE(Child<QSlider>(window_, "Slider_L3")->value(), 631);
    QTRY_COMPARE(redrawn.size(), 2);
    ExpectSweepOf(*workspace_, design_);

    Child<QSlider>(window_, "Slider_C2")->setValue(900);
    QTest::mouseClick(Child<QPushButton>(window_, "CloseBTN"), Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    QCOMPARE(workspace_->Circuit.Elements, design_);
    ExpectSweepOf(*workspace_, design_);

    // Opened again, it starts from the design; the analyzer going takes it along, the design
    // back in the list.
    analyzer_->OpenTune();
    QCOMPARE(analyzer_->tuneWindow(), window_.data());
    QCOMPARE(Child<QSlider>(window_, "Slider_C2")->value(), 631);
    Child<QSlider>(window_, "Slider_C2")->setValue(200);
    delete analyzer_.data();
    QVERIFY(window_.isNull());
    QCOMPARE(workspace_->Circuit.Elements, design_);
  }

  void typedValuesAreReadInTheBoxesUnit_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("element");
    QTest::addColumn<double>("value");
    QTest::newRow("nH box, plain") << "Entry_L1"
                                   << "9" << 0 << 9e-9;
    QTest::newRow("other prefix") << "Entry_L1"
                                  << "9500p" << 0 << 9.5e-9;
    QTest::newRow("unit word") << "Entry_L1"
                               << " 6 nH" << 0 << 6e-9;
    QTest::newRow("pF box, plain") << "Entry_C2"
                                   << "5.5" << 1 << 5.5e-12;
    QTest::newRow("capacitance word") << "Entry_C2"
                                      << "7pF" << 1 << 7e-12;
    QTest::newRow("lower-case farad") << "Entry_C2"
                                      << "0.0075nf" << 1 << 7.5e-12;
    QTest::newRow("femto prefix") << "Entry_C2"
                                  << "8000f" << 1 << 8e-12;
  }

  void typedValuesAreReadInTheBoxesUnit() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, element);
    QFETCH(double, value);
    QSignalSpy redrawn(analyzer_.data(), &Sweeper::redrawn);
    Enter(Child<QLineEdit>(window_, qPrintable(box)), typed);
    QVERIFY(dialogs_->Messages.empty());
    const qelmor::NetworkElement& now = workspace_->Circuit.Elements[element];
    QVERIFY(std::abs((element == 0 ? now.Henry : now.Farad) / value - 1) < 1e-12);
    QTRY_COMPARE(redrawn.size(), 1);
    ExpectSweepOf(*workspace_, workspace_->Circuit.Elements);
  }

  void badTypedValueGivesAMessageAndChangesNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("not a number") << "Entry_L1"
                                  << "abc";
    QTest::newRow("empty") << "Entry_L1"
                           << "";
    QTest::newRow("zero") << "Entry_L1"
                          << "0";
    QTest::newRow("negative") << "Entry_L1"
                              << "-8";
    QTest::newRow("above the range") << "Entry_L1"
                                     << "12.5";
    QTest::newRow("below the range") << "Entry_L1"
                                     << "3.9nH";
    QTest::newRow("trailing words") << "Entry_L1"
                                    << "8 nH please";
    QTest::newRow("inductance in a capacitor") << "Entry_C2"
                                               << "6pH";
  }

  void badTypedValueGivesAMessageAndChangesNothing() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QSignalSpy changed(window_.data(), &TuneWindow::valuesChanged);
    auto* entry = Child<QLineEdit>(window_, qPrintable(box));
    const QString before = entry->text();
    Enter(entry, typed);
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages[0].Title, std::string("Tune"));
    QVERIFY(dialogs_->Messages[0].Text.find("from") != std::string::npos);
    QCOMPARE(workspace_->Circuit.Elements, design_);
    QCOMPARE(entry->text(), before);
    QTest::qWait(10);
    QCOMPARE(changed.size(), 0);
  }

  void newDesignReplacesTheRows() {
    qelmor::Network other = design_;
    other.pop_back();
    workspace_->Circuit.Elements = other;
    // A step on a slider of the old rows, before the window has looked: the new design's rows
    // come, and nothing of the step reaches the list.
    Child<QSlider>(window_, "Slider_L3")->setValue(900);
    QCOMPARE(workspace_->Circuit.Elements, other);
    QTRY_COMPARE(window_->findChildren<QSlider*>().size(), 2);
    QCOMPARE(window_->design(), other);
    Child<QSlider>(window_, "Slider_L1")->setValue(900);
    window_->reject();
    QCOMPARE(workspace_->Circuit.Elements, other);
  }

  // Apply through the program's frame: the design window's report box and state box show the
  // tuned design, and the values stay after the window closes.
  void applyReachesTheDesignWindow() {
    qelmor::Workspace workspace = qelmor::MakeStartupWorkspace();
    ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {1};
    dialogs.TextAnswers = {"1E9"};
    QelmorMDI frame(workspace, dialogs);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QELMOR* design = frame.designWindow();

    // Tools > Tune without a design says so.
    frame.findChild<QAction*>("mnuTune")->trigger();
    QCOMPARE(dialogs.Messages.size(), std::size_t{1});
    QVERIFY(frame.analyzer() == nullptr);
    dialogs.Messages.clear();

    QTest::mouseClick(Child<QPushButton>(design, "StartSYN"), Qt::LeftButton);
    QVERIFY(dialogs.Messages.empty());
    const qelmor::Network designed = workspace.Circuit.Elements;
    frame.findChild<QAction*>("mnuTune")->trigger();
    QVERIFY(frame.analyzer() != nullptr);
    TuneWindow* window = frame.analyzer()->tuneWindow();
    QVERIFY(window != nullptr && window->isVisible());
    QVERIFY(workspace.Sweep.Completed);

    Child<QSlider>(window, "Slider_L1")->setValue(700);
    const qelmor::Network tuned = workspace.Circuit.Elements;
    QVERIFY(tuned != designed);
    QTest::mouseClick(Child<QPushButton>(window, "ApplyBTN"), Qt::LeftButton);
    QVERIFY(dialogs.Messages.empty());
    QCOMPARE(Child<QLineEdit>(design, "CodeBox")->text(),
             QString::fromLatin1(qelmor::kTunedDesignStatus));
    const QString report = Child<QPlainTextEdit>(design, "Text1")->toPlainText();
    QVERIFY2(report.contains(QStringLiteral("L1")) && report.contains(QStringLiteral("->")),
             qPrintable(report));
    window->reject();
    QCOMPARE(workspace.Circuit.Elements, tuned);
  }

 private:
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<qelmor::Workspace> workspace_;
  qelmor::Network design_;
  QPointer<Sweeper> analyzer_;
  QPointer<TuneWindow> window_;
};

QTEST_MAIN(TuneWindowTest)

#include "TuneWindowTest.moc"
