// The texts qelmor-batch writes about itself: --help, --version and a refused command line.
#pragma once

#include <string>

namespace qelmor {

// What qelmor-batch writes for a refused command line, lines ended by "\r\n".
std::string UsageErrorText(const std::string& problem);

// The --help and --version texts, lines ended by "\r\n".
std::string BatchHelpText();
std::string BatchVersionText();

}  // namespace qelmor
