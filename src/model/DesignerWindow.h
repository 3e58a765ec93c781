// The interactive designer windows a transformation may open.
#pragma once

namespace qelmor {

// Every front end opens each of them in one exhaustive switch.
enum class DesignerWindow { TopC, CoupledLine, Sir };

}  // namespace qelmor
