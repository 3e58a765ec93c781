// Placeholder until this step is built.
#include "netlist/DefaultFileName.h"

namespace qelmor {

std::string DefaultFileNameFor(int, const std::string&) {
  return "";
}

}  // namespace qelmor
