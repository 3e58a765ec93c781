// The texts qelmor-batch writes about itself: --help, --version and a refused command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qelmor {

// What qelmor-batch writes for a refused command line, lines ended by "\r\n".
std::string UsageErrorText(const std::string& problem);

// The --help and --version texts, lines ended by "\r\n".
std::string BatchHelpText();
std::string BatchVersionText();

// The parts of --help the manual page shows too, lines ended by "\r\n": what the tool does and
// how it reads numbers (paragraphs apart by an empty line), the examples (each a caption indented
// by two, then its commands indented by four, continued by " \"), and how outputs are written.
std::string_view BatchDescription();
std::string_view BatchExamples();
std::string_view BatchOutputs();

struct ExitStatusMeaning {
  int Status;
  std::string_view Meaning;
};
std::span<const ExitStatusMeaning> ExitStatuses();

}  // namespace qelmor
