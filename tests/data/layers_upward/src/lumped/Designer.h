// A designer that hands over to a writer: the include points down.
#pragma once

#include "netlist/Writer.h"
