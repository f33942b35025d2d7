/*
 * Checks ReadTypedText, which accepts UTF-8 only if it is valid, at most kMaxTypedTextLength
 * characters long, and free of control characters and characters the keyboard does not type.
 * Otherwise it sets a reason in why. Also checks that Utf8Of writes UTF-16 as UTF-8.
 */
#include "control/typed_text.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

TEST(TypedText, TakesWhatTheKeyboardTypesAndNothingElse) {
  struct Case {
    std::string utf8;
    const char* why;  // empty: taken
  } const cases[] = {
      {"", ""},
      {" !~Guest's name 42", ""},
      {"tab\there", "holds a control character (U+0009)"},
      {std::string("nul\0x", 5), "holds a control character (U+0000)"},
      {"del\x7f", "holds a control character (U+007F)"},
      {"c1\xc2\x85", "holds a control character (U+0085)"},
      {"caf\xc3\xa9", "holds U+00E9, which the keyboard does not type on the card"},
      {"bad\xc3", "is not valid UTF-8"},
      {"overlong\xc0\xaf", "is not valid UTF-8"},
      {"surrogate\xed\xa0\x80", "is not valid UTF-8"},
      {std::string(kMaxTypedTextLength, 'a'), ""},
      {std::string(kMaxTypedTextLength + 1, 'a'), "is longer than 1000 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8.substr(0, 20));
    std::string why;
    const auto text = ReadTypedText(c.utf8, &why);
    EXPECT_EQ(why, c.why);
    // A text comes back exactly when no reason is set, and it converts back to the same bytes.
    EXPECT_EQ(text.has_value(), why.empty());
    if (text) {
      EXPECT_EQ(Utf8Of(*text), c.utf8);
    }
  }
}

TEST(TypedText, WritesAnyLayerTextAsUtf8) {
  EXPECT_EQ(Utf8Of(u"Vorname Name"), "Vorname Name");
  EXPECT_EQ(Utf8Of(u"\u00e9\u20ac\U0001F600"), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  // A lone high surrogate becomes U+FFFD, encoded as EF BF BD.
  EXPECT_EQ(Utf8Of(std::u16string(1, char16_t{0xD800})), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace zz
