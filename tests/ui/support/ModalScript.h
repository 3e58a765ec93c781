// Answers real modal windows from a test: the next modal window that matches gets the test's
// clicks and keys as soon as it is shown, from inside its own event loop.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QTimer;

namespace qelmor::testing {

class ModalScript {
 public:
  // Checks against the running test function: a failed check inside a window ends that window.
  ModalScript();
  // testFailed says whether the test has failed so far (for a test of the script itself).
  explicit ModalScript(std::function<bool()> testFailed);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Runs act on the next visible modal window for which matches is true. A check that fails
  // inside act only records the failure there, so the window is then closed (rejected past its
  // own rules) and its event loop returns; once the test has failed, an expected window is
  // closed as soon as it shows, unanswered. From a failure on, every modal window that opens
  // while this script lives is closed the same way, so the test function gets back control;
  // when the program keeps opening them for two seconds, the test program stops with a fatal
  // error instead of waiting for its timeout. When an expected window does not come in time,
  // the modal window open then is closed. Each of these is a Fault().
  void OnNext(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act,
              int timeoutMs = 5000);

  // The next modal window with this objectName (the kept dialogs keep their layout names).
  void OnNextNamed(const char* objectName, std::function<void(QWidget*)> act);

  // The next modal window of this class (QMessageBox, QInputDialog).
  template <typename Window>
  void OnNextOf(std::function<void(Window*)> act) {
    Expect(
        QString::fromLatin1(Window::staticMetaObject.className()),
        [](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; },
        [act](QWidget* w) { act(qobject_cast<Window*>(w)); }, kDefaultTimeoutMs);
  }

  // What went wrong with the expected windows, one sentence each; empty when every one came
  // and its steps passed. Checked after the call that opened them: QCOMPARE(s.Fault(), "").
  QString Fault() const;

 private:
  static constexpr int kDefaultTimeoutMs = 5000;
  struct State;

  void Expect(const QString& what, std::function<bool(QWidget*)> matches,
              std::function<void(QWidget*)> act, int timeoutMs);

  std::shared_ptr<State> state_;
  std::unique_ptr<QTimer> sweeper_;
};

// Closes a modal window without asking it: a dialog is rejected past its own reject rules,
// so the event loop that shows it returns.
void Dismiss(QWidget* window);

// The child with this objectName, or nullptr.
template <typename Widget>
Widget* Child(const QWidget* window, const char* objectName) {
  return window->findChild<Widget*>(QString::fromLatin1(objectName));
}

}  // namespace qelmor::testing
