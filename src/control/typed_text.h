// Text from outside for the card's layers: exactly what the keyboard could type there, the
// printable characters 32..126, so a line sent over the control shows as the same line typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zz {

// Longer lines would only run off the screen; the bound keeps a request's work and memory small.
constexpr std::size_t kMaxTypedTextLength = 1000;

// The text of utf8, or nothing with *why saying what is wrong ("holds a control character", ...).
std::optional<std::u16string> ReadTypedText(std::string_view utf8, std::string* why);

// A layer's text as UTF-8, for the card's JSON.
std::string Utf8Of(const std::u16string& text);

}  // namespace zz
