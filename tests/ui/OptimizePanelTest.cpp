// The optimizer's panel over the 1 GHz third-order low pass: a goal line that cannot be read,
// a run that restores a detuned list until its goals are met, Stop, closing during a run and
// the goals of the design's mask.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"
#include "tune/Goals.h"
#include "tune/ui/OptimizePanel.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::Child;
using qelmor::testing::ScriptedDialogs;

Q_DECLARE_METATYPE(qelmor::Network)

namespace {

// Long enough for the slowest run of the sanitizer build.
constexpr int kRunMs = 60000;

// The low pass with each value 30 % high: its 3 dB point falls to about 770 MHz.
qelmor::Network Detuned(qelmor::Network network) {
  for (qelmor::NetworkElement& element : network) {
    element.Henry *= 1.3;
    element.Farad *= 1.3;
  }
  return network;
}

// |S21| in dB of the series L, shunt C, series L ladder between 50 ohm ports, from its chain
// matrix: S21 = 2 / (A + B / R + C R + D).
double LadderS21Db(const qelmor::Network& ladder, double hertz) {
  using Complex = std::complex<double>;
  const double omega = 2 * std::numbers::pi * hertz;
  const Complex j(0, 1);
  const Complex z1 = j * omega * ladder[0].Henry, y = j * omega * ladder[1].Farad,
                z2 = j * omega * ladder[2].Henry;
  const Complex a = 1.0 + z1 * y, b = z1 + z2 + z1 * y * z2, c = y, d = 1.0 + y * z2;
  constexpr double r = 50;
  return 20 * std::log10(std::abs(2.0 / (a + b / r + c * r + d)));
}

// The goals of the run: at most 1 dB loss to 750 MHz, at least 15 dB from 2 to 2.5 GHz. The
// design meets both (Butterworth: 10 log10(1 + x^6) is 0.71 dB at x = 0.75, 18.1 dB at x = 2),
// the detuned list misses the first.
constexpr const char* kGoals = "s21>=-1dB@0..750MHz\n\ns21<=-15dB@2GHz..2.5GHz\n";

// The least margin of those goals for the ladder, by the chain matrix at 101 points each.
double LeastMargin(const qelmor::Network& ladder) {
  double least = std::numeric_limits<double>::infinity();
  for (int k = 0; k <= 100; ++k) {
    least = std::min(least, LadderS21Db(ladder, 1e6 + (750e6 - 1e6) * k / 100) + 1);
    least = std::min(least, -15 - LadderS21Db(ladder, 2e9 + 0.5e9 * k / 100));
  }
  return least;
}

}  // namespace

class OptimizePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qRegisterMetaType<qelmor::Network>(); }

  void init() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::testing::SweepReadyLowPass());
    start_ = Detuned(workspace_->Circuit.Elements);
    window_ = std::make_unique<QWidget>();
    panel_ = new OptimizePanel(
        *workspace_, *dialogs_, [this] { return start_; }, [] { return std::vector<bool>{}; },
        window_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_.reset();
    workspace_.reset();
    dialogs_.reset();
  }

  // The third line is no goal: its number and the reader's reason, and nothing runs.
  void badGoalLineIsNamedAndNothingRuns() {
    const std::string bad = "s21>=-1@0..1GHz";
    Goals()->setPlainText(
        QStringLiteral("s21>=-0.1dB@0..90MHz\n\n%1\n").arg(QString::fromStdString(bad)));
    QSignalSpy found(panel_, &OptimizePanel::bestFound);
    QSignalSpy ended(panel_, &OptimizePanel::finished);
    Button("OptimizeBTN")->click();
    QVERIFY(!panel_->Running());
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    const qelmor::testing::RecordedMessage& message = dialogs_->Messages[0];
    QCOMPARE(message.Title, std::string("Optimize"));
    const std::string problem = qelmor::ReadGoal(bad).Problem;
    QVERIFY(!problem.empty());
    QCOMPARE(message.Text, "Line 3: " + problem);
    QTest::qWait(150);
    QCOMPARE(found.count(), 0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(Button("OptimizeBTN")->isEnabled());
  }

  // From 30 % high parts the run ends with a list that meets both goals (checked by the chain
  // matrix), shown live and at the end, with each goal's margin.
  void runRestoresADetunedLowPass() {
    QVERIFY(LeastMargin(start_) < -0.5);
    Goals()->setPlainText(QString::fromLatin1(kGoals));
    QSignalSpy found(panel_, &OptimizePanel::bestFound);
    QSignalSpy ended(panel_, &OptimizePanel::finished);
    Button("OptimizeBTN")->click();
    QVERIFY(dialogs_->Messages.empty());
    QVERIFY(panel_->Running());
    QVERIFY(!Button("OptimizeBTN")->isEnabled());
    QVERIFY(Button("StopBTN")->isEnabled());
    QVERIFY(!Goals()->isEnabled());
    QVERIFY(ended.wait(kRunMs));
    QCOMPARE(ended.count(), 1);
    QVERIFY(!panel_->Running());
    QVERIFY(dialogs_->Messages.empty());
    QVERIFY(found.count() >= 1);
    const auto best = found.last().at(0).value<qelmor::Network>();
    QCOMPARE(best.size(), std::size_t{3});
    QVERIFY2(LeastMargin(best) >= -1e-6, qPrintable(QString::number(LeastMargin(best))));
    // Every value stays within the tune range of the start.
    for (std::size_t e = 0; e < best.size(); ++e) {
      const double ratio =
          (e == 1 ? best[e].Farad / start_[e].Farad : best[e].Henry / start_[e].Henry);
      QVERIFY(ratio >= 0.5 - 1e-9 && ratio <= 1.5 + 1e-9);
    }
    // The design itself is not the panel's to change.
    QCOMPARE(workspace_->Circuit.Elements, qelmor::testing::SweepReadyLowPass().Circuit.Elements);

    const QString progress = Child<QLabel>(panel_, "ProgressLine")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ evaluations, worst margin \\d+\\.\\d\\d dB$"))
                 .match(progress)
                 .hasMatch(),
             qPrintable(progress));
    const QStringList report = Margins().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(report.size(), 3);
    QVERIFY2(report[0].startsWith(QStringLiteral("Ended after ")) &&
                 report[0].endsWith(QStringLiteral(": every goal met")),
             qPrintable(report[0]));
    QVERIFY2(report[1].startsWith(QStringLiteral("s21>=-1dB@0..750MHz: margin ")) &&
                 report[1].endsWith(QStringLiteral(" dB, met")),
             qPrintable(report[1]));
    QVERIFY2(report[2].startsWith(QStringLiteral("s21<=-15dB@2GHz..2.5GHz: margin ")),
             qPrintable(report[2]));
    QVERIFY(Button("OptimizeBTN")->isEnabled());
    QVERIFY(!Button("StopBTN")->isEnabled());
  }

  // Stop pressed as the run starts ends it at once with the best so far: the start or better.
  void stopEndsTheRunWithTheBestSoFar() {
    Goals()->setPlainText(QString::fromLatin1(kGoals));
    QSignalSpy found(panel_, &OptimizePanel::bestFound);
    QSignalSpy ended(panel_, &OptimizePanel::finished);
    Button("OptimizeBTN")->click();
    QVERIFY(panel_->Running());
    Button("StopBTN")->click();
    QVERIFY(ended.wait(kRunMs));
    QCOMPARE(ended.count(), 1);
    QVERIFY(found.count() >= 1);
    const auto best = found.last().at(0).value<qelmor::Network>();
    QCOMPARE(best.size(), start_.size());
    QVERIFY(LeastMargin(best) >= LeastMargin(start_) - 1e-9);
    QVERIFY2(Margins().startsWith(QStringLiteral("Stopped after ")), qPrintable(Margins()));
    QVERIFY(Margins().contains(QStringLiteral(" of 2 goals unmet")) ||
            Margins().contains(QStringLiteral("every goal met")));
    QVERIFY(Button("OptimizeBTN")->isEnabled());
  }

  // Closing the window ends a run without a result; deleting the panel during a run waits
  // for it.
  void closingDuringARunEndsIt() {
    Goals()->setPlainText(QString::fromLatin1(kGoals));
    QSignalSpy found(panel_, &OptimizePanel::bestFound);
    QSignalSpy ended(panel_, &OptimizePanel::finished);
    Button("OptimizeBTN")->click();
    QVERIFY(panel_->Running());
    window_->hide();
    QVERIFY(!panel_->Running());
    QTest::qWait(150);
    QCOMPARE(found.count(), 0);
    QCOMPARE(ended.count(), 0);

    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(Button("OptimizeBTN")->isEnabled());
    Button("OptimizeBTN")->click();
    QVERIFY(panel_->Running());
    window_.reset();
    QVERIFY(dialogs_->Messages.empty());
  }

  // Fit the Mask writes the mask's goals, one a line, that read back as the mask's areas; it
  // is disabled without a mask.
  void fitTheMaskFillsTheBox() {
    QVERIFY(!Button("FitMaskBTN")->isEnabled());
    window_.reset();
    workspace_->Circuit.Mask.Areas = {{0, 1e9, -1, true},
                                      {2e9, std::numeric_limits<double>::infinity(), -20, false}};
    window_ = std::make_unique<QWidget>();
    panel_ = new OptimizePanel(
        *workspace_, *dialogs_, [this] { return start_; }, [] { return std::vector<bool>{}; },
        window_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(Button("FitMaskBTN")->isEnabled());
    Goals()->setPlainText(QStringLiteral("s11<=-15dB@1GHz..1.05GHz"));
    Button("FitMaskBTN")->click();
    const QStringList lines = Goals()->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    struct Expected {
      bool AtMost;
      double Level, Low, High;
    };
    const Expected expected[] = {{false, -1, 0, 1e9}, {true, -20, 2e9, 4e9}};
    for (int l = 0; l < 2; ++l) {
      const qelmor::GoalReading reading = qelmor::ReadGoal(lines[l].toStdString());
      QVERIFY2(reading.Read, qPrintable(lines[l]));
      const qelmor::Goal& goal = *reading.Read;
      QCOMPARE(goal.Quantity, qelmor::GoalQuantity::S21);
      QCOMPARE(goal.AtMost, expected[l].AtMost);
      QCOMPARE(goal.Level, expected[l].Level);
      QCOMPARE(goal.LowHertz, expected[l].Low);
      QCOMPARE(goal.HighHertz, expected[l].High);
    }
  }

 private:
  QPlainTextEdit* Goals() const { return Child<QPlainTextEdit>(panel_, "GoalsBox"); }
  QPushButton* Button(const char* name) const { return Child<QPushButton>(panel_, name); }
  QString Margins() const { return Child<QPlainTextEdit>(panel_, "MarginsText")->toPlainText(); }

  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<qelmor::Workspace> workspace_;
  qelmor::Network start_;
  std::unique_ptr<QWidget> window_;
  OptimizePanel* panel_ = nullptr;
};

QTEST_MAIN(OptimizePanelTest)
#include "OptimizePanelTest.moc"
