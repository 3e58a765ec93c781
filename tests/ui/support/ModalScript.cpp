#include "ui/support/ModalScript.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <utility>

namespace qelmor::testing {

void ModalScript::OnNext(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act,
                         int timeoutMs) {
  auto* poll = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll,
                   [poll, clock, timeoutMs, timedOut = timedOut_, matches = std::move(matches),
                    act = std::move(act)] {
                     QWidget* modal = QApplication::activeModalWidget();
                     const bool arrived = modal != nullptr && modal->isVisible() && matches(modal);
                     if (!arrived && clock->elapsed() <= timeoutMs) return;
                     poll->stop();
                     poll->deleteLater();
                     if (arrived) {
                       act(modal);
                     } else {
                       *timedOut = true;
                       if (modal != nullptr) modal->close();
                     }
                   });
  poll->start();
}

void ModalScript::OnNextNamed(const char* objectName, std::function<void(QWidget*)> act) {
  const QString name = QString::fromLatin1(objectName);
  OnNext([name](QWidget* w) { return w->objectName() == name; }, std::move(act));
}

}  // namespace qelmor::testing
