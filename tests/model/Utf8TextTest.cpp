// Texts the user gives: where one breaks UTF-8, and what every written document keeps of it.
#include "model/Utf8Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelmor {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";

struct TextCase {
  std::string Name;
  std::string Text;
  std::optional<std::size_t> FirstInvalid;
  std::string Safe;  // what the documents keep
};

const std::vector<TextCase> kCases = {
    {"plain text", "Low pass 1 GHz", std::nullopt, "Low pass 1 GHz"},
    {"the markup characters stay for the writer to escape", "<a & \"b\">", std::nullopt,
     "<a & \"b\">"},
    {"two, three and four byte characters", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", std::nullopt,
     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {"the edges of the allowed ranges: U+D7FF, U+E000, U+FFFD, U+10000, U+10FFFF",
     "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", std::nullopt,
     "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    {"tab, line feed and carriage return stay", "a\tb\nc\rd", std::nullopt, "a\tb\nc\rd"},
    {"a control character",
     "a\x01"
     "b",
     std::nullopt, "ab"},
    {"an escape sequence", "\x1B[31mred", std::nullopt, "[31mred"},
    {"a zero byte", "a\0b"s, std::nullopt, "ab"},
    {"DEL and a C1 control",
     "a\x7F"
     "b\xC2\x85"
     "c",
     std::nullopt, "abc"},
    {"U+FFFE and U+FFFF",
     "a\xEF\xBF\xBE"
     "b\xEF\xBF\xBF"
     "c",
     std::nullopt, "abc"},
    {"a byte that starts nothing",
     "a\xFF"
     "b",
     1, "a" + kReplacement + "b"},
    {"a lone continuation byte", "\x80", 0, kReplacement},
    {"a lead byte at the end", "a\xC3", 1, "a" + kReplacement},
    {"a lead byte before an ASCII character", "\xC3(", 0, kReplacement + "("},
    {"an overlong two-byte form", "\xC0\xAF", 0, kReplacement + kReplacement},
    {"an overlong three-byte form", "\xE0\x80\xAF", 0, kReplacement + kReplacement + kReplacement},
    {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", 0,
     kReplacement + kReplacement + kReplacement + kReplacement},
    {"a surrogate", "x\xED\xA0\x80", 1, "x" + kReplacement + kReplacement + kReplacement},
    {"past U+10FFFF", "\xF4\x90\x80\x80", 0,
     kReplacement + kReplacement + kReplacement + kReplacement},
    {"a lead byte of no code point", "\xF5\x80\x80\x80", 0,
     kReplacement + kReplacement + kReplacement + kReplacement},
    {"a four-byte character cut short is one replacement",
     "\xF0\x9F\x98"
     "!",
     0, kReplacement + "!"},
    {"a bad byte after a good character", "\xC3\xA9\xFE", 2, "\xC3\xA9" + kReplacement},
};

TEST(Utf8Text, FindsTheFirstInvalidByteAndKeepsWhatXmlAllows) {
  for (const TextCase& c : kCases) {
    EXPECT_EQ(FirstInvalidUtf8(c.Text), c.FirstInvalid) << c.Name;
    const std::string safe = XmlSafeText(c.Text);
    EXPECT_EQ(safe, c.Safe) << c.Name;
    EXPECT_EQ(FirstInvalidUtf8(safe), std::nullopt) << c.Name;
  }
}

}  // namespace
}  // namespace qelmor
