// Blanks and letter case of typed texts, in single-byte characters.
#pragma once

#include <string>
#include <string_view>

namespace qelmor {

// The text without its leading and trailing blanks, as a combo box's word is read.
std::string TrimBlanks(std::string_view text);

// Letters A to Z and a to z changed, whatever the locale; every other byte kept.
char LowerCase(char c);
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

}  // namespace qelmor
