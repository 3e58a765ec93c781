// Written documents held against an XML parser nobody here wrote (xmllint).
#pragma once

#include <string>

namespace qelmor::testing {

// Whether xmllint reads the document as well-formed XML 1.0; its complaint in problem when not.
bool WellFormedXml(const std::string& document, std::string& problem);

}  // namespace qelmor::testing
