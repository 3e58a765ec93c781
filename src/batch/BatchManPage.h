// The manual page of qelmor-batch, made from the option table and the texts of --help.
#pragma once

#include <string>

namespace qelmor {

// The page in troff's man macros. Its lines end in "\n" alone: troff takes a carriage return
// for a character of the text.
std::string BatchManPage();

}  // namespace qelmor
