/*
 * Converts text between UTF-8 and UTF-16 for the card's layers. ReadTypedText decodes one code
 * point at a time and rejects the whole input at the first bad sequence, control character,
 * character above 126 or length overrun, writing the reason to *why. Utf8Of encodes back, joining
 * surrogate pairs and replacing lone halves.
 */
#include "control/typed_text.h"

#include <cstdint>
#include <cstdio>

#include "display/keyboard/utf8_decoder.h"

namespace zz {
namespace {

constexpr int32_t kFirstTyped = 32;
constexpr int32_t kLastTyped = 126;
constexpr int32_t kDelete = 127;
// Delete and the C1 controls, 127 through 0x9F, are reported as control characters rather than as
// characters the keyboard cannot type.
constexpr int32_t kLastC1Control = 0x9F;

std::string CodePointName(int32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

// Chooses one to four bytes by range; the last branch covers code points up to 0x10FFFF, the
// largest a surrogate pair in Utf8Of can yield.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::u16string> ReadTypedText(std::string_view utf8, std::string* why) {
  std::u16string text;
  for (std::size_t offset = 0; offset < utf8.size();) {
    const int32_t c = NextCodePoint(utf8, &offset);
    // why must point to a string whenever the input can fail, since every rejection writes through
    // it.
    if (c == kNoCodePoint) {
      *why = "is not valid UTF-8";
      return std::nullopt;
    }
    if (c < kFirstTyped || (c >= kDelete && c <= kLastC1Control)) {
      *why = "holds a control character (" + CodePointName(c) + ")";
      return std::nullopt;
    }
    if (c > kLastTyped) {
      *why = "holds " + CodePointName(c) + ", which the keyboard does not type on the card";
      return std::nullopt;
    }
    // The check runs only when a further character arrives, so exactly 1000 characters pass and
    // the 1001st fails.
    if (text.size() == kMaxTypedTextLength) {
      *why = "is longer than " + std::to_string(kMaxTypedTextLength) + " characters";
      return std::nullopt;
    }
    // Every kept code point lies in 32..126, so it fits in a single UTF-16 unit.
    text.push_back(static_cast<char16_t>(c));
  }
  return text;
}

std::string Utf8Of(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    const bool highSurrogate = c >= 0xD800 && c <= 0xDBFF;
    if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // For example, 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i
      // skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone half of a pair has no UTF-8 form
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace zz
