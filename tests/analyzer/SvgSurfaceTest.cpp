// The SVG picture is well-formed XML whatever its texts hold: an XML parser reads every
// document, and each text keeps only the characters XML allows.
#include "analyzer/SvgSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/XmlCheck.h"

namespace qelmor {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";

struct DrawnText {
  std::string Name;
  std::string Text;
  std::string Written;  // the element's content in the document
};

const std::vector<DrawnText> kTexts = {
    {"markup characters", "S21 <dB> & \"deg\"", "S21 &lt;dB&gt; &amp; &quot;deg&quot;"},
    {"characters past ASCII", "Filtre \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
     "Filtre \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    {"control characters",
     "a\x01"
     "b\x1B[0m\x7F",
     "ab[0m"},
    {"a zero byte", "a\0b"s, "ab"},
    {"U+FFFE and U+FFFF", "x\xEF\xBF\xBE\xEF\xBF\xBFy", "xy"},
    {"a byte that starts nothing",
     "\xFF"
     "a",
     kReplacement + "a"},
    {"a lone lead byte", "a\xC3", "a" + kReplacement},
    {"a surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
    {"past U+10FFFF", "\xF4\x90\x80\x80",
     kReplacement + kReplacement + kReplacement + kReplacement},
};

TEST(SvgSurface, EveryTextLeavesAWellFormedDocument) {
  for (const DrawnText& t : kTexts) {
    SvgSurface surface;
    surface.Clear();
    surface.DrawText(10, 10, t.Text);
    const std::string svg = surface.Document();
    std::string problem;
    EXPECT_TRUE(testing::WellFormedXml(svg, problem)) << t.Name << ": " << problem;
    EXPECT_NE(svg.find(">" + t.Written + "</text>"), std::string::npos) << t.Name << ": " << svg;
  }
}

// The layout measures the text the document holds: a dropped character takes no room.
TEST(SvgSurface, MeasuresTheWrittenCharacters) {
  SvgSurface surface;
  EXPECT_EQ(surface.TextWidth("a\x01"
                              "b\xEF\xBF\xBE"),
            surface.TextWidth("ab"));
  // Each byte of a surrogate's invalid sequence is one replacement character.
  EXPECT_EQ(surface.TextWidth("\xED\xA0\x80"), surface.TextWidth("abc"));
}

}  // namespace
}  // namespace qelmor
