// The scripted modal windows: a step that fails its check closes its window at once, even a
// window that refuses to be rejected, one nested in another and those the program opens next,
// instead of leaving an event loop running until the test times out. A failing check is played
// by the script's failure flag, so the checks here pass.
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "ui/support/ModalScript.h"

using qelmor::testing::ModalScript;

namespace {

// A dialog whose reject does nothing, as one that asks before it lets the user leave.
class RefusesReject : public QDialog {
 public:
  void reject() override { ++rejectCalls; }
  int rejectCalls = 0;
};

// Runs dialog's event loop; a stuck window is closed after a few seconds so a broken script
// fails here instead of hanging. Returns the exec result; stuck says whether it had to.
int ExecWithin(QDialog& dialog, bool& stuck) {
  stuck = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    stuck = true;
    dialog.QDialog::done(QDialog::Accepted);
  });
  guard.start(3000);
  return dialog.exec();
}

}  // namespace

class ModalScriptTest : public QObject {
  Q_OBJECT

 private slots:
  void failedStepClosesItsWindow() {
    bool failed = false;
    ModalScript script([&failed] { return failed; });
    RefusesReject dialog;
    int steps = 0;
    script.OnNext([&](QWidget* w) { return w == &dialog; },
                  [&](QWidget*) {
                    ++steps;
                    failed = true;  // as a QCOMPARE that fails and returns from the step
                  });
    bool stuck = false;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ExecWithin(dialog, stuck), int(QDialog::Rejected));
    QVERIFY(!stuck);
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(steps, 1);
    QCOMPARE(dialog.rejectCalls, 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(script.Fault(),
             QStringLiteral(
                 "a check failed while the expected modal window was open, so it was closed"));
  }

  // The inner window's step fails: the inner loop returns into the outer step, which goes on,
  // and the outer window is closed when its step ends although it did not close it.
  void failedNestedStepClosesBothWindows() {
    bool failed = false;
    ModalScript script([&failed] { return failed; });
    QDialog outer;
    outer.setObjectName(QStringLiteral("Outer"));
    QDialog inner(&outer);
    inner.setObjectName(QStringLiteral("Inner"));
    int innerResult = -1;
    bool innerStuck = false;
    bool outerStepEnded = false;
    script.OnNextNamed("Outer", [&](QWidget*) {
      script.OnNextNamed("Inner", [&](QWidget*) { failed = true; });
      innerResult = ExecWithin(inner, innerStuck);
      outerStepEnded = true;
    });
    bool stuck = false;
    QCOMPARE(ExecWithin(outer, stuck), int(QDialog::Rejected));
    QVERIFY(!stuck);
    QVERIFY(!innerStuck);
    QCOMPARE(innerResult, int(QDialog::Rejected));
    QVERIFY(outerStepEnded);
    QCOMPARE(script.Fault(),
             QStringLiteral("a check failed while Inner was open, so it was closed; "
                            "a check failed while Outer was open, so it was closed"));
  }

  // After a failed check the next expected window is not answered: its step would act on a
  // state the test no longer trusts.
  void windowAfterAFailureIsClosedUnanswered() {
    bool failed = true;
    ModalScript script([&failed] { return failed; });
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Later"));
    bool answered = false;
    script.OnNextNamed("Later", [&](QWidget*) { answered = true; });
    bool stuck = false;
    QCOMPARE(ExecWithin(dialog, stuck), int(QDialog::Rejected));
    QVERIFY(!stuck);
    QVERIFY(!answered);
    QCOMPARE(script.Fault(), QStringLiteral("Later opened after a failed check and was closed"));
  }

  // The program answers the closed window with one of its own (a refusal, the same question
  // again) that no step expects: it is closed too, so the test function gets back control.
  void windowsThatFollowAFailedStepAreClosed() {
    bool failed = false;
    ModalScript script([&failed] { return failed; });
    QDialog question;
    question.setObjectName(QStringLiteral("Question"));
    QDialog refusal;
    script.OnNextNamed("Question", [&](QWidget*) { failed = true; });
    bool stuck = false;
    QCOMPARE(ExecWithin(question, stuck), int(QDialog::Rejected));
    QVERIFY(!stuck);
    QCOMPARE(ExecWithin(refusal, stuck), int(QDialog::Rejected));
    QVERIFY(!stuck);
    QCOMPARE(script.Fault(),
             QStringLiteral("a check failed while Question was open, so it was closed"));
  }

  // A step that passes leaves its window as it left it and no fault; with the framework's own
  // failure flag the passing checks of this test do not count as a failure.
  void passingStepLeavesNoFault() {
    ModalScript script;
    QDialog dialog;
    script.OnNextOf<QDialog>([](QDialog* d) {
      QVERIFY(d->isModal());
      d->accept();
    });
    bool stuck = false;
    QCOMPARE(ExecWithin(dialog, stuck), int(QDialog::Accepted));
    QVERIFY(!stuck);
    QCOMPARE(script.Fault(), QString());
  }

  // A window that never comes is a fault, and the unrelated modal window open then is closed.
  void windowThatNeverComesIsAFault() {
    ModalScript script;
    QDialog other;
    other.setObjectName(QStringLiteral("Other"));
    script.OnNext([](QWidget* w) { return w->objectName() == QStringLiteral("Expected"); },
                  [](QWidget*) {}, 100);
    bool stuck = false;
    QCOMPARE(ExecWithin(other, stuck), int(QDialog::Rejected));
    QVERIFY(!stuck);
    QCOMPARE(script.Fault(),
             QStringLiteral("the expected modal window did not open within 100 ms"));
  }
};

QTEST_MAIN(ModalScriptTest)
#include "ModalScriptTest.moc"
