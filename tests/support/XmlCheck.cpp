#include "support/XmlCheck.h"

#include <cstdlib>
#include <fstream>

#include "support/ScratchDirectory.h"

namespace qelmor::testing {

bool WellFormedXml(const std::string& document, std::string& problem) {
  ScratchDirectory dir;
  const std::string file = dir.File("document.xml");
  const std::string complaint = dir.File("complaint");
  std::ofstream(file, std::ios::binary) << document;
  const std::string command = "xmllint --noout '" + file + "' 2>'" + complaint + "'";
  const int status = std::system(command.c_str());
  problem = ReadFileBytes(complaint);
  if (status != 0 && problem.empty())
    problem = "xmllint did not run (status " + std::to_string(status) + ")";
  return status == 0;
}

}  // namespace qelmor::testing
