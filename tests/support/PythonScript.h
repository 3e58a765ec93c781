// A Python script as a referee: requests in on its standard input, one answer line out for each.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qelmor::testing {

// Runs the script at `scriptPath` with the first python3 that imports `module` (the one on
// PATH, else the system's own: a Python of a version manager may stand first on PATH without
// Debian's packages), the requests one a line on its standard input. Its output lines, one per
// request; nothing and a message in `error` when no such python3 runs, the script fails or it
// answers another number of lines.
std::optional<std::vector<std::string>> RunPythonScript(const std::string& module,
                                                        const std::string& scriptPath,
                                                        const std::vector<std::string>& requests,
                                                        std::string& error);

}  // namespace qelmor::testing
