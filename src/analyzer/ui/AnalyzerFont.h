// The face of the analyzer's fields and pictures, shared by its window and its views.
#pragma once

#include <QFont>

namespace qelmor {

// A bold sans-serif face of 8 points; the faces with narrow Helvetica metrics come first, since
// the plot's title must fit its width.
QFont AnalyzerFont();

}  // namespace qelmor
