// UTF-8 texts the user gives (a plot title, an option's value): where one breaks the encoding,
// and the text as every written document and window can carry it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qelmor {

// The offset of the first byte that starts no valid UTF-8 character (an overlong form, a
// surrogate, a code point past U+10FFFF, a stray or missing continuation byte); nothing when
// the whole text is valid.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// The text with only the characters XML 1.0 allows in every document: each invalid sequence
// becomes U+FFFD, as decoders show it; control characters other than tab, line feed and
// carriage return (C1 and DEL too), U+FFFE and U+FFFF are left out.
std::string XmlSafeText(std::string_view text);

}  // namespace qelmor
