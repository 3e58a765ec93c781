#include "model/DefaultFileName.h"

namespace qelmor {

std::string DefaultFileNameFor(int topologyCode, const std::string& netlistFormat) {
  std::string base = "Bandpass";
  if (topologyCode == 1 || topologyCode == 2) base = "Lowpass";
  if (topologyCode == 3) base = "Highpass";
  return base + (netlistFormat == "PSPICE" ? ".cir" : ".ckt");
}

}  // namespace qelmor
