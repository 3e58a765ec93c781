// What the window tests share in driving and reporting: typing as a user does, and the recorded
// messages as QCOMPARE shows them when they differ.
#pragma once

#include <QString>
#include <vector>

#include "support/ScriptedDialogs.h"

class QLineEdit;

namespace qelmor::testing {

// Replaces a box's text the way a user does, through the keyboard.
void Retype(QLineEdit* field, const QString& text);

// What QCOMPARE prints when the recorded messages differ.
char* toString(const std::vector<RecordedMessage>& messages);

}  // namespace qelmor::testing
