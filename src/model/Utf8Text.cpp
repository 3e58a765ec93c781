#include "model/Utf8Text.h"

namespace qelmor {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct Utf8Character {
  char32_t CodePoint = 0;
  std::size_t Length = 1;  // of the character, or of the invalid sequence it stands for
  bool Valid = false;
};

unsigned char ByteAt(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

// The character at `at` by the table of well-formed UTF-8 byte sequences; an invalid one is as
// long as its longest valid beginning, at least one byte.
Utf8Character CharacterAt(std::string_view text, std::size_t at) {
  const unsigned char lead = ByteAt(text, at);
  if (lead < 0x80) return {lead, 1, true};
  int more = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return {};
  }
  for (int k = 1; k <= more; ++k) {
    const std::size_t index = at + static_cast<std::size_t>(k);
    if (index >= text.size()) return {0, static_cast<std::size_t>(k), false};
    const unsigned char byte = ByteAt(text, index);
    if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) {
      return {0, static_cast<std::size_t>(k), false};
    }
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {codePoint, static_cast<std::size_t>(more) + 1, true};
}

bool XmlAllows(char32_t c) {
  return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c < 0x7F) ||
         (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

}  // namespace

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = CharacterAt(text, at);
    if (!character.Valid) return at;
    at += character.Length;
  }
  return std::nullopt;
}

std::string XmlSafeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = CharacterAt(text, at);
    if (!character.Valid) {
      safe += kReplacementCharacter;
    } else if (XmlAllows(character.CodePoint)) {
      safe += text.substr(at, character.Length);
    }
    at += character.Length;
  }
  return safe;
}

}  // namespace qelmor
