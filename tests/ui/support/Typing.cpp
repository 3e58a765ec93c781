#include "ui/support/Typing.h"

#include <QLineEdit>
#include <QStringList>
#include <QtTest>

namespace qelmor::testing {

void Retype(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

char* toString(const std::vector<RecordedMessage>& messages) {
  QStringList lines;
  for (const auto& m : messages) lines << QString::fromStdString(m.Title + ": " + m.Text);
  return qstrdup(qPrintable(lines.join(" | ")));
}

}  // namespace qelmor::testing
