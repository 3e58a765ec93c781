// Answers real modal windows from a test: the next modal window that matches gets the test's
// clicks and keys as soon as it is shown, from inside its own event loop.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace qelmor::testing {

class ModalScript {
 public:
  // Runs act on the next visible modal window for which matches is true. When none comes in
  // time, TimedOut() says so and the modal window open then is closed, so the test goes on.
  void OnNext(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act,
              int timeoutMs = 5000);

  // The next modal window with this objectName (the kept dialogs keep their layout names).
  void OnNextNamed(const char* objectName, std::function<void(QWidget*)> act);

  // The next modal window of this class (QMessageBox, QInputDialog).
  template <typename Window>
  void OnNextOf(std::function<void(Window*)> act) {
    OnNext([](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; },
           [act](QWidget* w) { act(qobject_cast<Window*>(w)); });
  }

  // Whether some expected modal window never came.
  bool TimedOut() const { return *timedOut_; }

 private:
  std::shared_ptr<bool> timedOut_ = std::make_shared<bool>(false);
};

// The child with this objectName, or nullptr.
template <typename Widget>
Widget* Child(const QWidget* window, const char* objectName) {
  return window->findChild<Widget*>(QString::fromLatin1(objectName));
}

}  // namespace qelmor::testing
