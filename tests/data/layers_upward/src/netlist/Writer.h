// A writer that calls a designer: the include points up.
#pragma once

#include "lumped/Designer.h"
