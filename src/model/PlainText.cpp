/*
 * Builds changed copies of texts byte by byte, so the caller's text stays as it was.
 */
#include "model/PlainText.h"

namespace qelmor {

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all-blank text ends here, since substr throws when its start is npos.
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(' ');
  // For " ab " first is 1 and last 2, so the length is 2.
  return std::string(text.substr(first, last - first + 1));
}

char LowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerCase(c);
  return lower;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace qelmor
