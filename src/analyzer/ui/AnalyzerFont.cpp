#include "analyzer/ui/AnalyzerFont.h"

#include <QString>
#include <QStringList>

namespace qelmor {

QFont AnalyzerFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                    QStringLiteral("Arial"), QStringLiteral("Helvetica")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  font.setBold(true);
  return font;
}

}  // namespace qelmor
