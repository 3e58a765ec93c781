#include "ui/support/ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <utility>

namespace qelmor::testing {

namespace {

// How long the windows a failed test leaves open may take to close before the program is
// taken to open them without end.
constexpr qint64 kUnwindMs = 2000;

QString Describe(const QWidget* window) {
  const QString name = window->objectName();
  return name.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : name;
}

}  // namespace

struct ModalScript::State {
  std::function<bool()> TestFailed;
  QStringList Faults;
  QPointer<QTimer> Sweeper;
  QElapsedTimer SinceFailure;

  // After a failed check: closes the step's window and, from now on, every modal window.
  void Unwind(QWidget* window) {
    if (window != nullptr && window->isVisible()) Dismiss(window);
    if (Sweeper != nullptr && !Sweeper->isActive()) {
      SinceFailure.start();
      Sweeper->start();
    }
  }
};

ModalScript::ModalScript() : ModalScript([] { return QTest::currentTestFailed(); }) {}

ModalScript::ModalScript(std::function<bool()> testFailed)
    : state_(std::make_shared<State>()), sweeper_(std::make_unique<QTimer>()) {
  state_->TestFailed = std::move(testFailed);
  state_->Sweeper = sweeper_.get();
  sweeper_->setInterval(10);
  QObject::connect(sweeper_.get(), &QTimer::timeout, [state = state_.get()] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (state->SinceFailure.elapsed() > kUnwindMs) {
      qFatal(
          "modal windows keep opening after a failed check (now %s): the test cannot get "
          "back to its function",
          qPrintable(Describe(modal)));
    }
    Dismiss(modal);
  });
}

ModalScript::~ModalScript() = default;

QString ModalScript::Fault() const {
  return state_->Faults.join(QStringLiteral("; "));
}

void ModalScript::OnNext(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act,
                         int timeoutMs) {
  Expect(QStringLiteral("the expected modal window"), std::move(matches), std::move(act),
         timeoutMs);
}

void ModalScript::OnNextNamed(const char* objectName, std::function<void(QWidget*)> act) {
  const QString name = QString::fromLatin1(objectName);
  Expect(
      name, [name](QWidget* w) { return w->objectName() == name; }, std::move(act),
      kDefaultTimeoutMs);
}

void ModalScript::Expect(const QString& what, std::function<bool(QWidget*)> matches,
                         std::function<void(QWidget*)> act, int timeoutMs) {
  auto* poll = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  poll->setInterval(10);
  QObject::connect(
      poll, &QTimer::timeout, poll,
      [poll, clock, timeoutMs, what, state = state_, matches = std::move(matches),
       act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool arrived = modal != nullptr && modal->isVisible() && matches(modal);
        if (!arrived && clock->elapsed() <= timeoutMs) return;
        poll->stop();
        poll->deleteLater();
        if (!arrived) {
          state->Faults.append(what + QStringLiteral(" did not open within %1 ms").arg(timeoutMs));
          if (modal != nullptr) Dismiss(modal);
          return;
        }
        if (state->TestFailed()) {
          state->Faults.append(what +
                               QStringLiteral(" opened after a failed check and was closed"));
          state->Unwind(modal);
          return;
        }
        const QPointer<QWidget> shown(modal);
        act(modal);
        if (state->TestFailed()) {
          state->Faults.append(QStringLiteral("a check failed while ") + what +
                               QStringLiteral(" was open, so it was closed"));
          state->Unwind(shown);
        }
      });
  poll->start();
}

void Dismiss(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->QDialog::done(QDialog::Rejected);
  } else {
    window->close();
  }
}

}  // namespace qelmor::testing
