#include "support/PythonScript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/ScratchDirectory.h"

namespace qelmor::testing {
namespace {

std::optional<std::string> PythonThatImports(const std::string& module) {
  for (const char* candidate : {"python3", "/usr/bin/python3"}) {
    const std::string probe =
        std::string(candidate) + " -c 'import " + module + "' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> RunPythonScript(const std::string& module,
                                                        const std::string& scriptPath,
                                                        const std::vector<std::string>& requests,
                                                        std::string& error) {
  const std::optional<std::string> python = PythonThatImports(module);
  if (!python) {
    error =
        "no python3 that imports " + module + "; scripts/install-deps.sh installs python3-scipy";
    return std::nullopt;
  }
  ScratchDirectory dir;
  {
    std::ofstream file(dir.File("requests.txt"));
    for (const std::string& request : requests) file << request << '\n';
  }
  const std::string command = *python + " " + scriptPath + " < " + dir.File("requests.txt");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    error = "could not start " + command;
    return std::nullopt;
  }
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  const int status = pclose(pipe);
  std::vector<std::string> lines;
  std::istringstream text(output);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  if (status != 0 || lines.size() != requests.size()) {
    error = scriptPath + " answered " + std::to_string(lines.size()) + " of " +
            std::to_string(requests.size()) + " requests, status " + std::to_string(status);
    return std::nullopt;
  }
  return lines;
}

}  // namespace qelmor::testing
