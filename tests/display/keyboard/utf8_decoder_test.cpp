// Typed text decoded into code points: every well-formed sequence gives its code point, and a byte
// that starts none gives kNoCodePoint and is skipped alone, so the text after it still comes
// through.
#include "display/keyboard/utf8_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zz {
namespace {

// A short alias that keeps the table rows on one line each.
constexpr int32_t kNo = kNoCodePoint;

// Collects one value per NextCodePoint call until the text is used up.
std::vector<int32_t> Decode(std::string_view text) {
  std::vector<int32_t> codePoints;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::size_t before = offset;
    codePoints.push_back(NextCodePoint(text, &offset));
    // A call that does not advance would loop forever, and one that jumps past the end has read
    // beyond the view. Either way the failure is recorded and decoding stops.
    if (offset <= before || offset > text.size()) {
      ADD_FAILURE() << "offset moved from " << before << " to " << offset;
      break;
    }
  }
  return codePoints;
}

struct Case {
  const char* name;
  std::string bytes;
  // One entry per call: a code point for each well-formed sequence and kNo for each byte skipped
  // alone.
  std::vector<int32_t> codePoints;
};

TEST(Utf8Decoder, GivesEachSequenceOrSkipsOneByteOfAMalformedOne) {
  // The first row is built with an explicit length of 4 because a string from a plain literal
  // would stop at the embedded nul.
  const Case cases[] = {
      {"ascii with nul", std::string("A\0~\x7F", 4), {0x41, 0, 0x7E, 0x7F}},
      {"two bytes at both ends", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
      {"three bytes at both ends", "\xE0\xA0\x80\xEF\xBF\xBF", {0x800, 0xFFFF}},
      {"three bytes around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
      {"four bytes at both ends", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}},
      {"mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", {'a', 0xE9, 0x20AC, 0x1F600, 'z'}},
      {"stray continuation",
       "\x80"
       "A\xBF",
       {kNo, 'A', kNo}},
      {"overlong two bytes", "\xC0\xAF\xC1\xBF", {kNo, kNo, kNo, kNo}},
      {"overlong three bytes", "\xE0\x9F\xBF", {kNo, kNo, kNo}},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", {kNo, kNo, kNo, kNo}},
      {"high surrogate", "\xED\xA0\x80", {kNo, kNo, kNo}},
      {"low surrogate", "\xED\xBF\xBF", {kNo, kNo, kNo}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {kNo, kNo, kNo, kNo}},
      {"leads that start nothing",
       "\xF5\x80\xFF"
       "b",
       {kNo, kNo, kNo, 'b'}},
      {"cut short by the end", "x\xF0\x9F\x98", {'x', kNo, kNo, kNo}},
      {"cut short by ascii",
       "\xE2\x82"
       "A",
       {kNo, kNo, 'A'}},
      {"cut short by another lead", "\xC3\xC3\xA9", {kNo, 0xE9}},
      {"cut short in the last byte by a lead", "\xF0\x9F\x98\xC3\xA9", {kNo, kNo, kNo, 0xE9}},
  };
  for (const Case& c : cases) {
    // The row's name labels any mismatch, since all rows share one test.
    EXPECT_EQ(Decode(c.bytes), c.codePoints) << c.name;
  }
}

// The view may end inside a buffer whose next bytes would complete the sequence: they are not its.
TEST(Utf8Decoder, NeverReadsPastTheEndOfTheText) {
  const std::string euro = "\xE2\x82\xAC";
  // Each prefix of one to two bytes of the three-byte sequence gives one kNo per byte, because the
  // view ends before the sequence is complete.
  for (std::size_t length = 1; length < euro.size(); ++length) {
    EXPECT_EQ(Decode(std::string_view(euro.data(), length)), std::vector<int32_t>(length, kNo)) << length;
  }
  const std::string text = "ab\xF0\x9F\x98\x80";
  std::size_t offset = 2;
  // The view ends one byte short of the four-byte sequence. The call gives kNo and moves only past
  // the lead byte, so the offset becomes 3.
  EXPECT_EQ(NextCodePoint(std::string_view(text.data(), 5), &offset), kNo);
  EXPECT_EQ(offset, 3u);
  offset = 2;
  // Over the whole text, the same starting offset decodes the full sequence and stops exactly at
  // the end.
  EXPECT_EQ(NextCodePoint(text, &offset), 0x1F600);
  EXPECT_EQ(offset, text.size());
}

}  // namespace
}  // namespace zz
