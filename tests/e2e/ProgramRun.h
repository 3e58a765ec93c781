// Running the batch tool (or ngspice) as a separate process.
#pragma once

#include <string>
#include <vector>

#include "support/ScratchDirectory.h"

namespace qelmor::testing {

struct ProgramResult {
  int ExitStatus = -1;  // -1 when the program could not be started or did not exit normally
  std::string Out;
  std::string Err;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);
ProgramResult RunBatch(const std::vector<std::string>& arguments);

}  // namespace qelmor::testing
