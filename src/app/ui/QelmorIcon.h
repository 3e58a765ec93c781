// The program's icon: a low-pass response on the analyzer's blue screen.
#pragma once

#include <QIcon>

namespace qelmor {

QIcon QelmorIcon();

}  // namespace qelmor
